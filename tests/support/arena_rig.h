#pragma once
// The real host and game on the virtual clock for the arena's lobby and hall, with the network
// match service played by the test: a service that keeps every request and tells the lobby room
// the test sets. Pages of other parts of the arena that a test names are stand-ins that keep what
// they were told, whether the layouts already hold those pages or not, and so is the ranking
// panel's control script; every other page is the real one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/ui/widget.h"
#include "game/scripts/game.h"
#include "game/scripts/notice_strip.h"
#include "game/scripts/page_services.h"
#include "platform/arena_lobby.h"
#include "platform/match_lobby.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace test {

using Calls = std::vector<std::string>;

class ScriptedArena final : public platform::NetMatch,
                            public platform::MatchLobby,
                            public platform::ArenaLobby {
 public:
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return false; }
  void Shutdown() override {}

  void SetMatchLevel(int, int) override {}
  void ClearServerAndClient() override {}
  void ResetLan() override {}
  void CreateLanRoom(int, const platform::RoomProfile&) override {}
  void RequestLobbyRoomCount(std::string_view server, std::string_view channel) override {
    calls.push_back("rooms " + std::string(server) + " " + std::string(channel));
  }

  void CloseArena() override { calls.emplace_back("close"); }
  int LobbyRoomNumber() const override { return room; }
  void EnterLobbyRoom(int number) override { calls.push_back("enter " + std::to_string(number)); }
  void LeaveLobbyRoom() override { calls.emplace_back("leave room"); }
  void SitDown(int table, int head, double rank_score) override {
    calls.push_back("sit " + std::to_string(table) + " " + std::to_string(head) + " " +
                    std::to_string(static_cast<long long>(rank_score)));
    if (answer_sit) answer_sit();
  }
  void LeaveTable() override { calls.emplace_back("leave table"); }
  void ReportReady(int chair) override { calls.push_back("ready " + std::to_string(chair)); }
  void SendMaintenance() override { calls.emplace_back("maintenance"); }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  Calls calls;
  int room = 0;
  // An answer the service gives from inside the seat request, as one without a server does.
  std::function<void()> answer_sit;
};

// A page of another part: what it was told, in order.
class ArenaStandIn final : public platform::PageScript,
                           public game::ArenaTableRoom,
                           public game::ArenaReward,
                           public game::Redrawable,
                           public game::NoticeStrip {
 public:
  void SetType(const platform::Value& first, const platform::Value&) override {
    calls.push_back("SetType " + std::to_string(static_cast<int>(platform::AsNumber(first))));
  }
  int EventActive(platform::Page&) override {
    calls.emplace_back("open");
    return 1;
  }
  int DesktopEvent(std::string_view event, const platform::Value&,
                   const platform::Value&) override {
    calls.push_back("desktop " + std::string(event));
    return 1;
  }
  void UpdateUser() override { calls.emplace_back("UpdateUser"); }
  void PayFee() override { calls.emplace_back("PayFee"); }
  void FlyMoneyToPool(int side) override { calls.push_back("Fly " + std::to_string(side)); }
  void SetData(int place, std::string_view kind, std::string_view amount) override {
    calls.push_back("SetData " + std::to_string(place) + " " + std::string(kind) + " " +
                    std::string(amount));
  }
  void UpdateInfo() override { calls.emplace_back("UpdateInfo"); }

  void AddNoticeABeatB(std::string_view winner, std::string_view loser, bool final_match,
                       bool clear) override {
    calls.push_back("beat " + std::string(winner) + " " + std::string(loser) +
                    (final_match ? " final" : "") + (clear ? " clear" : ""));
  }
  void AddNoticeABeatBFinal(std::string_view, std::string_view) override {}
  void AddNoticeAGetRank(std::string_view player, int rank) override {
    calls.push_back("rank " + std::string(player) + " " + std::to_string(rank));
  }
  void AddNotice(std::string_view text_id, std::optional<platform::Rgba> colour) override {
    calls.push_back("notice " + std::string(text_id) + (colour ? " coloured" : ""));
  }
  void AddNoticeText(std::string_view, std::optional<platform::Rgba>) override {}
  void AddNoticeGetCue(std::string_view, std::string_view) override {}
  void AddMaintain(double) override {}

  Calls calls;
};

// The ranking panel's control script: whether it was slid in or out.
class PanelStandIn final : public platform::ControlScript, public game::ArenaRankingPanel {
 public:
  explicit PanelStandIn(Calls& calls) : calls_(calls) {}
  void SetOpen(bool open) override { calls_.push_back(open ? "slide in" : "slide out"); }

 private:
  Calls& calls_;
};

inline constexpr std::string_view kRankingPage = "arena_ranking";
inline constexpr std::string_view kRankingPanel = "bg_arenarank_list";
inline constexpr std::string_view kRankingScript = "arena_ranking";

// The game's registrations go to the desktop, but for the stand-ins' names.
class StandInScripts final : public platform::UiScripts {
 public:
  StandInScripts(platform::UiScripts& desktop, std::set<std::string, std::less<>> pages)
      : desktop_(desktop), pages_(std::move(pages)) {}

  void RegisterPageScript(std::string name,
                          std::function<std::unique_ptr<platform::PageScript>()> make) override {
    if (pages_.count(name) == 0) {
      desktop_.RegisterPageScript(std::move(name), std::move(make));
      return;
    }
    desktop_.RegisterPageScript(name, [this, name] {
      auto page = std::make_unique<ArenaStandIn>();
      stand_ins[name] = page.get();
      return page;
    });
  }
  void RegisterControlScript(
      std::string name, std::function<std::unique_ptr<platform::ControlScript>()> make) override {
    if (name != kRankingScript) {
      desktop_.RegisterControlScript(std::move(name), std::move(make));
      return;
    }
    desktop_.RegisterControlScript(name, [this] { return std::make_unique<PanelStandIn>(panel); });
  }

  std::map<std::string, ArenaStandIn*, std::less<>> stand_ins;
  Calls panel;

 private:
  platform::UiScripts& desktop_;
  std::set<std::string, std::less<>> pages_;
};

inline platform::Services Rewired(platform::Services& s, platform::NetMatch& net,
                                  platform::UiScripts& scripts) {
  return {s.log,       s.clock, s.random, s.storage,  s.phone,  s.remote,
          s.analytics, s.audio, s.camera, s.identity, s.server, net,
          s.store,     s.ui,    scripts,  s.scene,    s.graphs, s.table};
}

// The real game after start-up with its first pages closed and the tutorial behind it.
struct ArenaRig : DriverChecks {
  explicit ArenaRig(std::set<std::string, std::less<>> stand_ins)
      : DriverChecks(driver, host),
        options(DrivenOptions("arena", 17)),
        scripts(host.Ui(), stand_ins) {
    game.Init();
    for (const std::string& name : stand_ins) {
      if (host.Ui().HasPage(name)) continue;
      auto page = std::make_unique<ArenaStandIn>();
      scripts.stand_ins[name] = page.get();
      host.Ui().AddPage(name, std::move(page));
    }
    if (!host.Ui().HasPage(kRankingPage)) {
      engine::ui::PageHost& page =
          host.Ui().AddPage(std::string(kRankingPage), std::make_unique<platform::PageScript>());
      auto& panel = dynamic_cast<engine::ui::Widget&>(page.Root().AddChild(kRankingPanel));
      panel.BindScript(std::string(kRankingScript));
    }
    game.OnLoaded();
    game.ui.CloseAll();
    game.record_userdata.data.bTutorial = true;
    // The real panel stands over the hall's buttons; its stand-in script cannot slide it away.
    if (platform::Control* panel = host.Ui().GetPage(kRankingPage)->Root().FindChild(kRankingPanel))
      panel->SetVisible(false);
  }
  ~ArenaRig() { std::filesystem::remove_all(options.data_folder); }

  ArenaStandIn& StandIn(const std::string& name) { return *scripts.stand_ins.at(name); }
  game::GameMgr& Mgr() { return game.game_mgr; }
  bool IsOpen(std::string_view page) { return game.ui.IsOpen(page); }
  // The pages open on a layer, bottom first.
  Calls OpenNames(platform::Layer layer) {
    Calls names;
    for (const platform::Page* page : host.Ui().OpenPages(layer)) names.emplace_back(page->Name());
    return names;
  }
  int Desktop(const std::string& event, const platform::Value& p0 = {}) {
    const int handled = host.Ui().SendDesktopEvent(event, p0, {});
    driver.Frame();
    return handled;
  }
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) driver.Frame();
  }
  // The lobby room the player is in, with its table count.
  void InRoom(int room, double tables) {
    net.room = room;
    Mgr().GetLobblyRoomCount(room, 10, tables);
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  ScriptedArena net;
  StandInScripts scripts;
  platform::Services services = Rewired(checked.Get(), net, scripts);
  game::Game game{services};
  apps::Driver driver{host, game, 3};
};

}  // namespace test
