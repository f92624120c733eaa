/*
 * Builds a game from in-memory services and lets a test drive it by hand. TestHost owns the
 * services, passes them to game::Game through one platform::Services value, and puts recording
 * pages into a real Desktop when the pool package is loaded. A test calls Start first, sets up a
 * match and calls StartLevel where it needs one, then steps time with Frame or RunUntil. What the
 * game did is read afterwards from the public fields of the recorders, and switches such as
 * fail_saves and video_ready steer what the game is told.
 */
#pragma once
// A whole game on recording stand-ins: a settable clock, a seeded source, storage in memory, and a
// desktop of pages that remember how they were driven.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera_director.h"
#include "engine/device/offline_services.h"
#include "engine/graph/graph_runtime.h"
#include "engine/scene/scene_runtime.h"
#include "engine/system/manual_clock.h"
#include "engine/system/random_source.h"
#include "engine/table/match_table.h"
#include "engine/ui/desktop.h"
#include "game/scripts/game.h"
#include "game/scripts/notice_strip.h"
#include "game/scripts/page_services.h"
#include "platform/host.h"

namespace test {

class CapturingLog final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  // Matches a piece of a line, case included, so a test need not know the whole text. Lines are
  // searched one by one: text split over two Print calls is not found.
  bool Has(std::string_view text) const {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

// Keeps each record as a tree; Load hands the kept tree to the hook as storage would.
class MemoryStorage final : public platform::RecordStorage {
 public:
  // Keeps a pointer, not a copy, so the record has to stay alive while the storage is in use. A
  // second record under the same name replaces the first.
  void Register(std::string_view name, platform::StoredRecord& record) override {
    records[std::string(name)] = &record;
  }
  bool Save() override {
    // Leaves before anything is touched: a refused save keeps the earlier trees and is not counted
    // in saves.
    if (fail_saves) return false;
    for (auto& [name, record] : records) {
      // A new tree replaces the kept one whole, so a key that the record no longer writes does not
      // linger from an earlier save.
      platform::Tree tree;
      record->Save(tree);
      stored[name] = std::move(tree);
    }
    ++saves;
    return true;
  }
  void Load() override {
    for (auto& [name, record] : records) {
      // A record with no kept tree is passed over and keeps its present values. A test can put a
      // tree into stored beforehand to act as data from an earlier run. Records are visited in
      // name order, and refusal holds the answer of the last one loaded.
      if (auto it = stored.find(name); it != stored.end()) refusal = record->Load(it->second);
    }
  }

  std::map<std::string, platform::StoredRecord*> records;
  std::map<std::string, platform::Tree> stored;
  std::string refusal;
  int saves = 0;
  bool fail_saves = false;
};

class RecordingPhone final : public platform::PhoneBridge {
 public:
  // The request is noted before it is answered, so refused ones count too. The network is reported
  // as available, video follows video_ready, and other events get false.
  bool Request(platform::SystemEvent event) override {
    requests.push_back(event);
    return event == platform::SystemEvent::SE_NET_AVAILABLE ||
           (event == platform::SystemEvent::SE_VIDEO_AVAILABLE && video_ready);
  }
  int Count(platform::SystemEvent event) const {
    int n = 0;
    for (auto e : requests) n += e == event ? 1 : 0;
    return n;
  }
  std::vector<platform::SystemEvent> requests;
  bool video_ready = true;
};

class RecordingAnalytics final : public platform::Analytics {
 public:
  void Event(std::string_view name, const platform::Value& value) override {
    events.emplace_back(std::string(name), value);
  }
  std::vector<std::pair<std::string, platform::Value>> events;
};

class SettableRemote final : public platform::RemoteSettings {
 public:
  // The two parts are joined with a slash: section "ads" and key "rate" look up "ads/rate" in
  // numbers. An entry the test did not set gives nullopt, which a caller can tell from a stored 0.
  std::optional<double> Number(std::string_view section, std::string_view key) const override {
    auto it = numbers.find(std::string(section) + "/" + std::string(key));
    if (it == numbers.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, double> numbers;
};

class RecordingAudio final : public platform::AudioService {
 public:
  std::optional<Channel> PlayFile(std::string_view path, int loops) override {
    played.emplace_back(std::string(path), loops);
    // The count after the append serves as the channel: the first sound gets 1, the second 2. A
    // channel found in stopped therefore belongs to played[channel - 1].
    return static_cast<Channel>(played.size());
  }
  void Stop(Channel channel) override { stopped.push_back(channel); }
  void PlayMusic(std::string_view path, int loops) override {
    music = std::string(path);
    music_loops = loops;
  }
  void SetSoundVolume(double volume) override { sound_volume = volume; }
  void SetMusicVolume(double volume) override { music_volume = volume; }

  std::vector<std::pair<std::string, int>> played;
  std::vector<Channel> stopped;
  std::string music;
  int music_loops = 0;
  // The negative start values let a test tell a volume that was not set from one set to 0.
  double sound_volume = -1, music_volume = -1;
};

class FixedIdentity final : public platform::UserIdentity {
 public:
  std::string DisplayName() const override { return "Ada"; }
  std::string CountryCode() const override { return "GB"; }
};

// One object plays three services, which is why TestHost lists it three times in its Services; a
// test then finds the calls to them in one place.
class RecordingNetwork final : public platform::ServerProfiles,
                               public platform::NetMatch,
                               public platform::Store {
 public:
  void RequestProfiles(std::string_view cue, bool own) override {
    profile_requests.emplace_back(std::string(cue), own);
  }
  void ReportCueObtained(std::string_view cue) override { reported_cues.emplace_back(cue); }
  struct PlayCommand {
    int id = 0;
    double number = 0;
    std::string text;
  };
  void SendPlayCommand(int id, double number, std::string_view text) override {
    play_commands.push_back({id, number, std::string(text)});
  }
  void SendTableChat(std::string_view text) override { table_chat.emplace_back(text); }
  void StartPeerMessages() override { ++peer_message_starts; }
  bool IsHost() const override { return host; }
  void Shutdown() override { ++shutdowns; }
  void RequestPurchase(int id) override { purchases.push_back(id); }

  std::vector<std::pair<std::string, bool>> profile_requests;
  std::vector<std::string> reported_cues;
  std::vector<PlayCommand> play_commands;
  std::vector<std::string> table_chat;
  int peer_message_starts = 0;
  // The game is told that it hosts the match unless a test clears this.
  bool host = true;
  int shutdowns = 0;
  std::vector<int> purchases;
};

// A page that remembers how it was driven and takes every request the managers make of pages.
class RecordingPage : public platform::PageScript,
                      public game::NoticeStrip,
                      public game::InfoBox,
                      public game::Redrawable,
                      public game::VideoReward,
                      public game::PrizeWheel,
                      public game::GiftShop {
 public:
  // Noted twice: set_types keeps the values, protocol keeps the call's place among the activations
  // and deactivations.
  void SetType(const platform::Value& first, const platform::Value& second) override {
    set_types.emplace_back(first, second);
    protocol.emplace_back("SetType");
  }
  int EventActive(platform::Page&) override {
    ++activations;
    protocol.emplace_back("EventActive");
    return 1;
  }
  int EventDeactive(platform::Page&) override {
    ++deactivations;
    protocol.emplace_back("EventDeactive");
    return 1;
  }
  // The two flags are dropped, so the entry reads "ABeatB Ann Bob" whatever they were.
  void AddNoticeABeatB(std::string_view w, std::string_view l, bool, bool) override {
    calls.push_back("ABeatB " + std::string(w) + " " + std::string(l));
  }
  void AddNoticeABeatBFinal(std::string_view w, std::string_view l) override {
    calls.push_back("ABeatBFinal " + std::string(w) + " " + std::string(l));
  }
  void AddNoticeAGetRank(std::string_view p, int rank) override {
    calls.push_back("AGetRank " + std::string(p) + " " + std::to_string(rank));
  }
  void AddNotice(std::string_view id, std::optional<platform::Rgba>) override {
    calls.push_back("Notice " + std::string(id));
  }
  void AddNoticeText(std::string_view text, std::optional<platform::Rgba>) override {
    calls.push_back("NoticeText " + std::string(text));
  }
  void AddNoticeGetCue(std::string_view p, std::string_view cue) override {
    calls.push_back("GetCue " + std::string(p) + " " + std::string(cue));
  }
  // The fraction is cut off, not rounded: 2.9 is kept as "Maintain 2".
  void AddMaintain(double n) override { calls.push_back("Maintain " + std::to_string(int(n))); }
  void SetText(std::string_view t, std::string_view c, std::string_view b) override {
    calls.push_back("SetText " + std::string(t) + " " + std::string(c) + " " + std::string(b));
  }
  void SetFunc(std::string_view f) override { calls.push_back("SetFunc " + std::string(f)); }
  void UpdateInfo() override { calls.push_back("UpdateInfo"); }
  void Video() override { calls.push_back("Video"); }
  void StartSpin1() override { calls.push_back("StartSpin1"); }
  void SetSingleData(int place) override {
    calls.push_back("SetSingleData " + std::to_string(place));
  }

  std::vector<std::pair<platform::Value, platform::Value>> set_types;
  // Requests in the order they came, as text. Since protocol is a separate list, the order between
  // an entry here and an activation there is not kept.
  std::vector<std::string> calls;
  // The page-script operations the UI manager called, in order.
  std::vector<std::string> protocol;
  int activations = 0;
  int deactivations = 0;
};

// The pages the managers open, all recording.
inline const std::vector<std::string> kRecordedPages = {
    "tklogo",   "jk_box",   "notice",    "getbox",  "lvupbox",   "vipup",     "info",
    "exit",     "giftshop", "gamemodel", "vipbox",  "minigames", "cueupdate", "info_getcue",
    "ani_hand", "mainmenu", "iapshop",   "loading", "game"};

class TestHost {
 public:
  explicit TestHost(std::string channel = "desktop", std::uint64_t seed = 7)
      : random(seed), desktop(std::move(channel), "en") {
    // The pages are made when the package is loaded, not here. The function holds this, so the
    // host must stay at the address where it was built.
    desktop.RegisterPackage("ui/pool", [this](engine::ui::Desktop& d) {
      for (const auto& name : kRecordedPages) {
        auto page = std::make_unique<RecordingPage>();
        // Taken before the move below empties the unique_ptr. The desktop owns the page; the map
        // just borrows it, and a repeated load would point the name at the newer page.
        pages[name] = page.get();
        d.AddPage(name, std::move(page));
      }
    });
    // A package under this name that adds no page.
    desktop.RegisterPackage("ui/adpop/moregame", [](engine::ui::Desktop&) {});
  }

  // Starts the game as the host does.
  void Start() {
    game.Init();
    game.OnLoaded();
  }

  // Throws std::out_of_range for a name outside kRecordedPages, and for the listed ones until
  // "ui/pool" has been loaded.
  RecordingPage& Page(const std::string& name) { return *pages.at(name); }

  // Starts the match set up in the match manager: the level loads, and the scene starts as the
  // loading page starts it once its progress is shown (here the page only records).
  void StartLevel() {
    game.game_mgr.StartLevel();
    scene.Start();
  }

  // One frame as the desktop host runs it: the game's update, the scene around the table's step
  // (a paused scene holds the table still), and the pages.
  void Frame(double dt = 1.0 / 60) {
    // The clock is not advanced here; a test that depends on it moves it as well.
    game.GlobalUpdate(dt);
    scene.Update(dt);
    // Asked after the scene's update, so a pause made during that update already holds the table
    // in the same frame. PostUpdate and the pages run even when paused.
    if (!scene.IsPaused()) table.Update(dt);
    scene.PostUpdate(dt);
    desktop.Update(dt);
  }
  // Frames of 1/60 s until `done` holds or `seconds` of frame time have passed; whether it held.
  template <typename Done>
  bool RunUntil(Done done, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no frame. With
    // seconds = 0.04 the frames start at t = 0, 0.017 and 0.033, three in all, and the last test
    // below sees the result of the third.
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // The names of the pages open on a layer, bottom first.
  std::vector<std::string> OpenNames(platform::Layer layer) const {
    std::vector<std::string> names;
    for (const platform::Page* page : desktop.OpenPages(layer)) names.emplace_back(page->Name());
    return names;
  }

  // Members are built in the order they are declared, whatever the constructor's list says. The
  // log comes ahead of graphs and scene because both receive it, and graphs ahead of scene for the
  // same reason.
  CapturingLog log;
  engine::ManualClock clock;
  engine::RandomSource random;
  MemoryStorage storage;
  RecordingPhone phone;
  SettableRemote remote;
  RecordingAnalytics analytics;
  RecordingAudio audio;
  engine::CameraDirector camera;
  FixedIdentity identity;
  RecordingNetwork network;
  engine::ui::Desktop desktop;
  engine::graph::GraphRuntime graphs{BAIZE_ASSETS, log};
  engine::scene::SceneRuntime scene{BAIZE_ASSETS, log, graphs};
  engine::table::MatchTable table;
  std::map<std::string, RecordingPage*> pages;
  platform::Services services{log,       clock,   random,  storage,  phone,   remote,
                              analytics, audio,   camera,  identity, network, network,
                              network,   desktop, desktop, scene,    graphs,  table};
  // Declared last so that the services exist before the game is built and are still there while it
  // is destroyed.
  game::Game game{services};
};

}  // namespace test
