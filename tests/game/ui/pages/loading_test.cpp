// The loading page on the real host and game, frame by frame: the hundred frames before a match
// starts, the host's rack order, the start of a network match on the service's word and the
// whole rack, the peer lost during loading, and the clearing of the screen when it closes. The
// network match service is scripted; pages of other parts stand in.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/arena_table.h"
#include "game/ui/pages/loading_page.h"
#include "platform/net_match.h"
#include "support/driven_options.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Each test builds a Rig, picks the modes with Match and opens the page, then steps frames one by
// one, so a start can be pinned to an exact frame. What peers and the service say goes in as
// desktop events, and what the page tells them is read back from ScriptedNet. Two signs of a start
// are kept apart: the scene running and the match graph running. Where StartLevel is used, the
// graph is the sign to watch, because the scene may run before the match does.
constexpr const char* kMatchGraph = "graph/game_timer.xml";

// Records just the rack orders and the end-of-loading reports; the other calls do nothing. A test
// that wants a guest must clear host before it opens the page.
class ScriptedNet final : public platform::NetMatch, public platform::MatchLink {
 public:
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return host; }
  void Shutdown() override {}
  void StopMessages() override {}
  void ReportArenaRound(bool, int, bool) override {}
  void PostRackOrder(const platform::Tree& order) override { posted.push_back(order); }
  void ReportLoadOver() override { ++load_overs; }

  bool host = true;
  std::vector<platform::Tree> posted;
  int load_overs = 0;
};

class StandInPage final : public platform::PageScript {
 public:
  void SetType(const platform::Value& first, const platform::Value&) override {
    opened_with = first;
  }
  platform::Value opened_with;
};

apps::HostOptions OptionsFor() {
  return test::DrivenOptions("loading-test", 13);
}

// The list is positional, so it must follow the declaration order of platform::Services.
// Everything is taken from s except the net slot.
platform::Services WithNet(const platform::Services& s, platform::NetMatch& net) {
  return {s.log,       s.clock, s.random,     s.storage,  s.phone,  s.remote,
          s.analytics, s.audio, s.camera,     s.identity, s.server, net,
          s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The members are built in declaration order, and the later ones are given the earlier ones: host
// needs options, services needs checked and net, and driver needs host and game. Keep that order
// when adding a member.
struct Rig {
  Rig() : options(OptionsFor()) {
    game.Init();
    game.OnLoaded();
    for (const char* name : {"game", "level", "info", "arena_inside", "gamemodel"}) {
      if (!host.Ui().HasPage(name)) host.Ui().AddPage(name, std::make_unique<StandInPage>());
    }
    // Whatever start-up opened is closed, so the page checks see only what the test itself opens.
    game.ui.CloseAll();
    game.record_userdata.data.bchangegraph = false;
  }
  ~Rig() { std::filesystem::remove_all(options.data_folder); }

  // The two modes are independent: an arena match is G_MODE_ARENA in the menu but MODE_WIFI on the
  // table. The level is fixed at 1, which has to exist in the level table because the lookup is
  // dereferenced at once.
  void Match(int menu_mode, int match_mode) {
    game.g_gamemodel = menu_mode;
    game.game_mgr.SetLevelData(*FindLevel(1));
    game.game_mgr.SetLevel(match_mode, 1);
  }
  // The scene loaded but not started, and the page opened over it: the page starts the game.
  void OpenOverLoadedScene() {
    ASSERT_TRUE(host.Services().scene.Load(game.game_mgr.m_level_data.scene));
    game.ui.OpenWindow("loading");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver.Frame();
  }
  // The tests read the result as 1 when the page takes the event and 0 when nobody does.
  int Desktop(const char* event) { return host.Ui().SendDesktopEvent(event, {}, {}); }
  bool IsOpen(const std::string& name) { return game.ui.IsOpen(name); }
  bool Started() { return host.Scene().IsRunning(); }
  bool GraphRuns() { return host.Graphs().IsRunning(kMatchGraph); }
  // The cast is to a reference, so it throws std::bad_cast if another script is registered as
  // "loading".
  LoadingPage& Page() { return dynamic_cast<LoadingPage&>(host.Ui().GetPage("loading")->Script()); }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  ScriptedNet net;
  platform::Services services = WithNet(checked.Get(), net);
  Game game{services};
  apps::Driver driver{host, game, 2};
};

TEST(LoadingPage, AnOfflineMatchStartsAfterAHundredFramesHoweverFastItsSceneLoads) {
  Rig rig;
  rig.Match(G_MODE_LOCAL, MODE_LOCAL);
  rig.OpenOverLoadedScene();
  // Half of the hundred frames, so the fill should be half as wide as the bar, give or take 2.
  rig.Frames(50);
  const json bar = rig.driver.Run("get loading/bar_loading")["rect"];
  const json fill = rig.driver.Run("get loading/bar_loading_fill")["rect"];
  EXPECT_NEAR(fill[2].get<double>(), bar[2].get<double>() / 2, 2) << "the bar follows the count";
  EXPECT_EQ(fill[0], bar[0]) << "and fills from the left";
  // 50 + 49 makes 99 frames, the last one on which nothing may have started; the single frame
  // after it is the hundredth.
  rig.Frames(49);
  EXPECT_FALSE(rig.Started());
  EXPECT_TRUE(rig.IsOpen("loading"));
  rig.Frames(1);
  EXPECT_TRUE(rig.Started());
  // It stands until the match screen takes its place: never a frame without a page.
  for (int frame = 0; frame < 5 && !rig.IsOpen("game"); ++frame) {
    EXPECT_TRUE(rig.IsOpen("loading")) << frame;
    rig.Frames(1);
  }
  EXPECT_TRUE(rig.IsOpen("game"));
  EXPECT_FALSE(rig.IsOpen("loading"));
  EXPECT_TRUE(rig.net.posted.empty());
  EXPECT_EQ(rig.net.load_overs, 0);
}

TEST(LoadingPage, TheHostPostsAFifteenBallRackOrderAtOnceAndItsEndOfLoadingOnce) {
  Rig rig;
  rig.Match(G_MODE_WIFI, MODE_WIFI);
  rig.OpenOverLoadedScene();
  ASSERT_EQ(rig.net.posted.size(), 1u) << "posted before the scene loads";
  const platform::Tree& order = rig.net.posted[0];
  ASSERT_TRUE(order.IsObject());
  EXPECT_EQ(order.AsObject().size(), 15u);
  std::set<int> balls;
  // Index 0 is spot 1, so by_spot[7] below is spot 8, where the 8 ball must lie.
  std::array<int, 15> by_spot{};
  for (int spot = 1; spot <= 15; ++spot) {
    const platform::Tree* ball = order.Find("ball" + std::to_string(spot));
    ASSERT_NE(ball, nullptr) << spot;
    by_spot[static_cast<std::size_t>(spot - 1)] = static_cast<int>(ball->AsNumber());
    balls.insert(by_spot[static_cast<std::size_t>(spot - 1)]);
  }
  // Fifteen distinct numbers with lowest 1 and highest 15 can only be each ball once.
  EXPECT_EQ(balls.size(), 15u);
  EXPECT_EQ(*balls.begin(), 1);
  EXPECT_EQ(*balls.rbegin(), 15);
  EXPECT_EQ(by_spot[7], 8);
  // One digit of the drawn pattern holds one group only.
  const bool first_striped = by_spot[0] > 8;
  int patterns_fitted = 0;
  // A spot marked A must hold the same group as spot 1, and a B spot the other group. With 9 on
  // spot 1, the first pattern wants 9 to 15 on spot 2 and the second wants 1 to 7 there, so no
  // rack can fit both and the count must be exactly 1.
  for (const std::string pattern : {"AABABAB8BAABBBA", "ABABABA8ABBBAAB"}) {
    bool fits = true;
    for (std::size_t i = 0; i < 15; ++i) {
      if (pattern[i] == '8') continue;
      fits = fits && ((pattern[i] == 'A') == ((by_spot[i] > 8) == first_striped));
    }
    patterns_fitted += fits ? 1 : 0;
  }
  EXPECT_EQ(patterns_fitted, 1) << "each group on the seven spots of one digit";
  // The host has to play the very order it posted, or the two sides would rack differently.
  ASSERT_TRUE(rig.game.g_ball_layout.has_value());
  EXPECT_EQ(*rig.game.g_ball_layout, by_spot);

  rig.Frames(99);
  EXPECT_EQ(rig.net.load_overs, 0);
  rig.Frames(1);
  EXPECT_EQ(rig.net.load_overs, 1);
  rig.Frames(30);
  EXPECT_EQ(rig.net.load_overs, 1) << "once per opening";
  EXPECT_FALSE(rig.Started()) << "the start waits for the service's word";
  // The event is only taken here; the start itself is checked after one more frame.
  EXPECT_EQ(rig.Desktop("RaceStart"), 1);
  rig.Frames(1);
  EXPECT_TRUE(rig.Started());
  EXPECT_TRUE(rig.GraphRuns()) << "no computer player starts a network match's graph";
}

TEST(LoadingPage, AHostWhoseRackAlreadyStandsStartsOnTheWord) {
  // The match manager starts the scene as it loads it, so the rack spots take the order on the
  // first frame and let it go; the start must not wait for an order that was already used.
  Rig rig;
  rig.Match(G_MODE_WIFI, MODE_WIFI);
  rig.game.game_mgr.StartLevel();
  rig.Frames(100);
  EXPECT_EQ(rig.net.load_overs, 1);
  // The graph is checked rather than the scene, since StartLevel may already have the scene
  // running.
  EXPECT_FALSE(rig.GraphRuns());
  rig.Desktop("RaceStart");
  rig.Frames(1);
  EXPECT_TRUE(rig.GraphRuns());
}

TEST(LoadingPage, TheGuestStartsOnTheFirstFrameThatHasTheWordAndAllFifteenNumbers) {
  Rig rig;
  rig.net.host = false;
  rig.Match(G_MODE_WIFI, MODE_WIFI);
  rig.OpenOverLoadedScene();
  EXPECT_TRUE(rig.net.posted.empty());
  const std::array<int, 15> rack{1, 9, 2, 10, 3, 11, 4, 8, 12, 5, 13, 6, 14, 7, 15};
  GameMgr& mgr = rig.game.game_mgr;
  mgr.ClearBallLayout();
  // Fourteen of the fifteen numbers, so the rack stays one short while the word is already in.
  for (std::size_t i = 0; i < 14; ++i) mgr.BallLayout(rack[i]);
  EXPECT_EQ(rig.Desktop("RaceStart"), 1) << "the word may come before the end of loading";
  // More than the hundred frames of the count, which shows that neither time nor the word alone
  // starts a guest.
  rig.Frames(120);
  EXPECT_FALSE(rig.Started());
  EXPECT_FALSE(rig.GraphRuns());
  EXPECT_EQ(rig.Page().m_progress, 0) << "stopped where the word found it";
  mgr.BallLayout(rack[14]);
  rig.Frames(1);
  EXPECT_TRUE(rig.Started());
  EXPECT_TRUE(rig.GraphRuns());
  EXPECT_EQ(rig.net.load_overs, 0) << "the word came first; there was nothing more to report";
}

TEST(LoadingPage, APeerLostDuringLoadingLeavesAMatchAgainstTheComputer) {
  // Both events must lead to the same result, so each gets a fresh Rig; the first would already
  // have changed the mode.
  for (const char* event : {"LanGameExit", "RetryConnection"}) {
    SCOPED_TRACE(event);
    Rig rig;
    rig.net.host = false;
    rig.Match(G_MODE_WIFI, MODE_WIFI);
    rig.game.game_mgr.StartLevel();
    rig.Frames(30);
    EXPECT_FALSE(rig.GraphRuns());
    EXPECT_EQ(rig.Desktop(event), 1);
    EXPECT_EQ(rig.game.game_mgr.m_mode, MODE_PK);
    // The graph must run as soon as the event returns, with no frame in between.
    EXPECT_TRUE(rig.GraphRuns());
    rig.Frames(100);
    EXPECT_FALSE(rig.IsOpen("loading"));
    EXPECT_TRUE(rig.IsOpen("game")) << "the match goes on, against the computer";
    EXPECT_TRUE(rig.Started());
  }
}

TEST(LoadingPage, InTheArenaALostLinkChangesNothingAndALeavingOpponentMakesAChampion) {
  Rig rig;
  rig.Match(G_MODE_ARENA, MODE_WIFI);
  rig.game.game_mgr.m_chairid = 2;
  rig.OpenOverLoadedScene();
  rig.Frames(10);
  // Both events are still taken, hence the 1, but unlike in a LAN match they must not turn the
  // mode into MODE_PK.
  for (const char* event : {"RetryConnection", "LanGameExit"}) {
    EXPECT_EQ(rig.Desktop(event), 1) << event;
    EXPECT_EQ(rig.game.game_mgr.m_mode, MODE_WIFI);
    EXPECT_FALSE(rig.GraphRuns());
  }
  EXPECT_EQ(rig.Desktop("Beat"), 0) << "other events are not the page's";
  EXPECT_EQ(rig.Desktop("OtherLeave"), 1);
  // The chair goes from 2 to 1, the winner's chair.
  EXPECT_EQ(rig.game.game_mgr.m_chairid, 1);
  EXPECT_FALSE(rig.IsOpen("loading"));
  EXPECT_TRUE(rig.IsOpen("arena_inside"));
  auto& room = dynamic_cast<ArenaTablePage&>(rig.host.Ui().GetPage("arena_inside")->Script());
  EXPECT_EQ(room.m_type, ArenaTablePage::kTypeAfterMatch);
}

TEST(LoadingPage, ClosingClearsEveryOtherPageButTheHudOncePerOpening) {
  Rig rig;
  rig.Match(G_MODE_LOCAL, MODE_LOCAL);
  rig.game.ui.OpenWindow("level");
  rig.game.ui.OpenDialog("info");
  rig.game.ui.OpenWindow("loading");
  rig.game.ui.OpenWindow("game");
  // The script's Close is called directly, with a window, a dialog and the HUD open beside the
  // page, so one call shows what goes and what stays.
  rig.Page().Close();
  EXPECT_EQ(rig.driver.Run("pages")["windows"], (Strings{"game"}));
  EXPECT_EQ(rig.driver.Run("pages")["dialogs"], Strings{});

  rig.game.ui.OpenWindow("level");
  rig.Page().Close();
  EXPECT_TRUE(rig.IsOpen("level")) << "a second closing before the next opening clears nothing";
}

// The page is opened with no scene loaded, so on the hundredth frame there is nothing to start and
// the page must give way to the mode menu instead of staying up.
TEST(LoadingPage, WithoutASceneToStartThePlayerGoesBackToTheModes) {
  Rig rig;
  rig.Match(G_MODE_LOCAL, MODE_LOCAL);
  rig.game.ui.OpenWindow("loading");
  rig.Frames(100);
  EXPECT_FALSE(rig.IsOpen("loading"));
  EXPECT_EQ(rig.driver.Run("pages")["windows"], (Strings{"gamemodel"}));
}

}  // namespace
}  // namespace game
