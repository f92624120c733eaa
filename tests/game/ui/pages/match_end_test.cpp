// The end of a match on the real host and game: the flow that follows the result banner in each
// mode, the arena's round end, and the result and leave dialogs touched as a finger would, with
// a scripted network match service. Pages of other parts that the flow opens stand in as pages
// that note how they were opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/match/match_rewards.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/match_end_flow.h"
#include "platform/net_match.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using platform::Layer;
using Strings = std::vector<std::string>;
using namespace std::string_literals;

// The network match service as a peer's side of it is scripted: what the game asked, in order.
class ScriptedNet final : public platform::NetMatch, public platform::MatchLink {
 public:
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return host; }
  // Noted as "leave", while StopMessages is noted as "stop"; both go into one list, so a test can
  // check their order as well as their presence.
  void Shutdown() override { calls.emplace_back("leave"); }
  void StopMessages() override { calls.emplace_back("stop"); }
  void ReportArenaRound(bool won, int round, bool quit) override {
    // A lost second round that the player walked out of reads "round lost 2 quit"; without the
    // quit the last word is missing. The expected lists below match this text exactly.
    calls.push_back(std::string("round ") + (won ? "won " : "lost ") + std::to_string(round) +
                    (quit ? " quit" : ""));
  }
  void PostRackOrder(const platform::Tree&) override { calls.emplace_back("rack"); }
  void ReportLoadOver() override { calls.emplace_back("loaded"); }

  bool host = false;  // a guest: the loading page posts no rack order
  Strings calls;
};

// Counts the requests for an interstitial ad and passes every request on, so the game still gets
// the inner bridge's answer. It holds a reference, so the inner bridge must outlive it.
class PhoneNotes final : public platform::PhoneBridge {
 public:
  explicit PhoneNotes(platform::PhoneBridge& inner) : inner_(inner) {}
  bool Request(platform::SystemEvent event) override {
    if (event == platform::SystemEvent::SE_SHOW_INTER) ++interstitials;
    return inner_.Request(event);
  }
  int interstitials = 0;

 private:
  platform::PhoneBridge& inner_;
};

// Passes sounds and volumes on but keeps music to itself: PlayMusic only remembers the last path,
// which is how tests see which track the game asked for.
class MusicNotes final : public platform::AudioService {
 public:
  explicit MusicNotes(platform::AudioService& inner) : inner_(inner) {}
  std::optional<Channel> PlayFile(std::string_view path, int loops) override {
    return inner_.PlayFile(path, loops);
  }
  void Stop(Channel channel) override { inner_.Stop(channel); }
  void PlayMusic(std::string_view path, int) override { music = std::string(path); }
  void SetSoundVolume(double v) override { inner_.SetSoundVolume(v); }
  void SetMusicVolume(double v) override { inner_.SetMusicVolume(v); }
  std::string music;

 private:
  platform::AudioService& inner_;
};

// A page of another part, noting its openings and what it was told.
class StandInPage final : public platform::PageScript, public TrialOffer {
 public:
  void SetType(const platform::Value& first, const platform::Value&) override {
    opened_with = first;
  }
  int EventActive(platform::Page&) override {
    ++openings;
    return 1;
  }
  // The name is copied because a string_view may not outlive the call.
  void SetCue(std::string_view cue) override { offered_cue = std::string(cue); }
  platform::Value opened_with;
  std::string offered_cue;
  int openings = 0;
};

apps::HostOptions OptionsFor() {
  apps::HostOptions options = test::DrivenOptions("match-end-test", 9);
  // The result dialog tests expect this name as the winner when the player wins.
  options.name = "Ada";
  return options;
}

// As in any positional list, the order must be that of platform::Services. Phone, audio and net
// are replaced; the rest comes from s.
platform::Services With(const platform::Services& s, platform::PhoneBridge& phone,
                        platform::AudioService& audio, platform::NetMatch& net) {
  return {s.log,       s.clock, s.random,     s.storage,  phone,    s.remote,
          s.analytics, audio,   s.camera,     s.identity, s.server, net,
          s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

const char* const kNeighbours[] = {"game",         "vs",       "gamemodel",  "arena",
                                   "arena_inside", "endtrial", "tournament", "tournament_wl",
                                   "getbox"};

// The base is initialised before the members, so driver and host are not yet built when they are
// handed to DriverChecks; its constructor may bind them but not use them. The members follow in
// declaration order, whatever the order of the initialiser list, so phone and music must stay
// below host and above services.
struct Rig : test::DriverChecks {
  Rig()
      : DriverChecks(driver, host),
        options(OptionsFor()),
        phone(host.Services().phone),
        music(host.Services().audio) {
    game.Init();
    game.OnLoaded();
    for (const char* name : kNeighbours) {
      if (!host.Ui().HasPage(name)) host.Ui().AddPage(name, std::make_unique<StandInPage>());
    }
    game.ui.CloseAll();
    // Start-up may already have asked for an ad; the count starts from zero so that a test sees
    // only its own.
    phone.interstitials = 0;
    // The HUD's one-time frame-rate measure would change the record while a test watches it.
    game.record_userdata.data.bchangegraph = false;
  }
  ~Rig() { std::filesystem::remove_all(options.data_folder); }

  // Null when a real page is registered under the name, since the pointer cast fails quietly.
  // Callers test the result before reading it.
  StandInPage* StandIn(const std::string& name) {
    return dynamic_cast<StandInPage*>(&host.Ui().GetPage(name)->Script());
  }
  bool IsOpen(const std::string& name) { return game.ui.IsOpen(name); }
  // A failed ASSERT returns from this helper only, so the test goes on and its later checks may
  // fail as a consequence; the first message names the command.
  void Ok(const std::string& line) {
    const json answer = driver.Run(line);
    ASSERT_TRUE(answer["ok"]) << line << ": " << answer.dump();
  }

  // A match of the mode on the table, its HUD open, just decided.
  void MatchOver(int menu_mode, int match_mode, bool won) {
    game.g_gamemodel = menu_mode;
    GameMgr& mgr = game.game_mgr;
    mgr.SetLevelData(*FindLevel(2));
    mgr.SetLevel(match_mode, 2);
    // Entry 0 stays unnamed and entry 1 is the opponent, whose name the result dialog shows when a
    // LAN match is lost.
    mgr.m_playerInfoList.assign(2, PlayerInfo{});
    mgr.m_playerInfoList[1].playerName = "Marta";
    mgr.m_bWin = won;
    // The match counts as decided from here on. Tests of leaving in mid-match set this back to
    // false after the call.
    mgr.m_bGameOver = true;
    game.ui.OpenWindow("game");
  }
  // The match's scene running beneath its HUD, as the loading page leaves it.
  // The scene of the match set up, started at once, with the match screen over it.
  void StartScene() {
    game.game_mgr.StartLevel();
    // Starting the scene directly skips the loading page's hundred-frame count. The HUD is opened
    // before that page is closed, so there is a page up throughout.
    game.host.scene.Start();
    game.ui.OpenWindow("game");
    game.ui.Close("loading");
  }
  // The round is the final when round equals maxround: 3 of 3 ends the arena match, 2 of 4 does
  // not. The pool is what the final's prize is worked out from.
  void ArenaTable(int round, int maxround, int chair, double pool) {
    GameMgr& mgr = game.game_mgr;
    mgr.m_tableid = 4;
    TableInfo table;
    table.maxround = maxround;
    table.prizeTotal = pool;
    // Stored under the same number as m_tableid, so a lookup by the current table finds it.
    mgr.m_tableinfo[4] = table;
    mgr.m_curround = round;
    mgr.m_chairid = chair;
  }
  // The own problems the audit finds: the match end's and the loading page's own names.
  Strings OwnProblems() {
    Strings mine;
    for (const std::string& problem : driver.Run("audit")["problems"].get<Strings>()) {
      // Matching is by substring, and one problem can contain several of these, such as a dialog's
      // name and its button's. The break keeps it from being listed twice.
      for (const char* part :
           {"match_end", "winlose", "quitgame", "quit_", "playname", "st_addcash", "btn_exit",
            "btn_again", "btn_continue", "btn_sureleave"}) {
        if (problem.find(part) != std::string::npos) {
          mine.push_back(problem);
          break;
        }
      }
    }
    return mine;
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  PhoneNotes phone;
  MusicNotes music;
  ScriptedNet net;
  platform::Services services = With(checked.Get(), phone, music, net);
  Game game{services};
  apps::Driver driver{host, game, 5};
};

// ---------------------------------------------------------------------------------------------
// The flow after the result banner.

TEST(MatchEndFlow, ContinuesEachModeWithItsPageAndKeepsTheHudOnlyInArenaAndLan) {
  // One row per mode: whether the HUD stays, which page comes next and on which layer, and the
  // calls the network service must get first, in order.
  struct Case {
    const char* what;
    int menu_mode, match_mode;
    bool hud_stays;
    const char* next;
    Layer layer;
    Strings net_calls;
  };
  for (const Case& c : {
           Case{"duel against the computer",
                G_MODE_PK,
                MODE_PK,
                false,
                "vs",
                Layer::kWindow,
                {"stop"}},
           Case{"duel against a peer", G_MODE_PK, MODE_WIFI, false, "vs", Layer::kWindow, {"stop"}},
           Case{"practice", G_MODE_LOCAL, MODE_LOCAL, false, "winlose", Layer::kDialog, {}},
           Case{"LAN", G_MODE_WIFI, MODE_WIFI, true, "winlose", Layer::kDialog, {}},
           Case{"arena final",
                G_MODE_ARENA,
                MODE_WIFI,
                true,
                "arena",
                Layer::kWindow,
                {"stop", "round lost 3"}},
       }) {
    SCOPED_TRACE(c.what);
    Rig rig;
    // Set for each row, but it is there for the arena one: round 3 of 3 makes it the final, so
    // "round lost 3" is reported and the arena page follows.
    rig.ArenaTable(3, 3, 2, 500);
    rig.MatchOver(c.menu_mode, c.match_mode, false);
    MatchEndFlow(rig.game);
    EXPECT_EQ(rig.IsOpen("game"), c.hud_stays);
    // The next page is looked for on its own layer and must be the last one there. The emptiness
    // check comes first because back() on an empty list is undefined.
    const Strings open = c.layer == Layer::kWindow ? rig.Windows() : rig.Dialogs();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.back(), c.next);
    // The versus page's result view may stop the peer's messages again.
    ASSERT_GE(rig.net.calls.size(), c.net_calls.size());
    // Only the first calls are compared, as many as the row lists. The size check before it keeps
    // std::equal from reading past the end of the recorded calls.
    EXPECT_TRUE(std::equal(c.net_calls.begin(), c.net_calls.end(), rig.net.calls.begin()))
        << ::testing::PrintToString(rig.net.calls);
    // The s suffix makes this a comparison of text; two plain char pointers would be compared by
    // address.
    if (StandInPage* versus = rig.StandIn("vs"); versus != nullptr && c.next == "vs"s) {
      EXPECT_EQ(platform::AsNumber(versus->opened_with), 2) << "the result view";
    }
  }
}

// The report and the payment part ways here: the service hears "lost", while the player is paid as
// the winner. Four fifths of 1001 is 800.8, which rounds up to 801, and the same 801 must reach
// both the cash and the coin task.
TEST(MatchEndFlow, ArenaFinalWonDespiteCollusionIsReportedLostYetPaysFourFifthsOfThePool) {
  Rig rig;
  rig.ArenaTable(5, 5, 1, 1001);
  rig.MatchOver(G_MODE_ARENA, MODE_WIFI, true);
  rig.game.game_mgr.m_bArenaCheating = true;
  // Read before the flow runs, since the check is on the growth and not on the balance, which a
  // new player may not start at zero.
  const double cash = rig.game.currency.m_cash;
  const double coins_task = rig.game.record_userdata.GetDailyTaskCount("daily_task_arena_coin");
  MatchEndFlow(rig.game);

  EXPECT_EQ(rig.net.calls, (Strings{"stop", "round lost 5"}));
  EXPECT_EQ(rig.game.currency.m_cash, cash + 801);
  EXPECT_EQ(rig.game.record_userdata.GetDailyTaskCount("daily_task_arena_coin"), coins_task + 801);
  EXPECT_EQ(rig.game.record_userdata.GetDailyTaskCount("daily_task_arena_champion"), 1);
  EXPECT_TRUE(rig.IsOpen("getbox")) << "the reward box shows the prize";
  EXPECT_TRUE(rig.IsOpen("arena"));
  EXPECT_TRUE(rig.IsOpen("game")) << "the pages that follow take the HUD and the scene down";
  // The round number is not moved on after a final, unlike after an earlier round.
  EXPECT_EQ(rig.game.game_mgr.m_curround, 5);
}

TEST(MatchEndFlow, ArenaFinalPrizeRoundsFourFifthsUp) {
  // A whole result must stay as it is: 1000 gives 800 and 5 gives 4. Only a fraction is rounded
  // up, as 800.8 to 801, and an empty pool pays nothing.
  EXPECT_EQ(ArenaFinalPrize(1000), 800);
  EXPECT_EQ(ArenaFinalPrize(1001), 801);
  EXPECT_EQ(ArenaFinalPrize(5), 4);
  EXPECT_EQ(ArenaFinalPrize(0), 0);
}

TEST(MatchEndFlow, AnEarlierArenaRoundMovesTheChairsAndTheRoundAndWaitsForTheServer) {
  struct Case {
    bool won;
    int chair, chair_after;
  };
  // The winner ends on chair 1 and the loser on chair 2, wherever they sat before. All four
  // combinations are tried, so a plain swap of chairs would fail on the last two.
  for (const Case& c : {Case{true, 2, 1}, Case{false, 1, 2}, Case{false, 2, 2}, Case{true, 1, 1}}) {
    SCOPED_TRACE(std::string(c.won ? "won" : "lost") + " on chair " + std::to_string(c.chair));
    Rig rig;
    rig.ArenaTable(2, 4, c.chair, 900);
    rig.MatchOver(G_MODE_ARENA, MODE_WIFI, c.won);
    const double cash = rig.game.currency.m_cash;
    MatchEndFlow(rig.game);
    // The report carries the round just played, 2, although the counter stands at 3 once the flow
    // is done.
    EXPECT_EQ(rig.net.calls,
              (Strings{"stop", std::string("round ") + (c.won ? "won" : "lost") + " 2"}));
    EXPECT_EQ(rig.game.game_mgr.m_chairid, c.chair_after);
    EXPECT_EQ(rig.game.game_mgr.m_curround, 3);
    EXPECT_EQ(rig.game.currency.m_cash, cash) << "only the final pays";
    EXPECT_EQ(rig.Windows(), Strings{"game"}) << "the HUD waits for the server's word";
    EXPECT_TRUE(rig.Dialogs().empty());
  }
}

TEST(MatchEndFlow, ARentedCueThatRanOutIsOfferedOnceAboveTheResult) {
  Rig rig;
  // The flag and the cue's name together ask for the offer. The flow must clear the flag, or the
  // next match end would offer the same cue again.
  rig.game.g_poptrialcue = true;
  rig.game.g_poptrialcuename = "cue_9";
  rig.MatchOver(G_MODE_PK, MODE_PK, true);
  MatchEndFlow(rig.game);
  // The versus page is a window and the offer a dialog, so both are open at once and neither
  // replaces the other.
  EXPECT_EQ(rig.Windows(), Strings{"vs"});
  EXPECT_EQ(rig.Dialogs(), Strings{"endtrial"});
  if (StandInPage* offer = rig.StandIn("endtrial")) {
    EXPECT_EQ(platform::AsText(offer->opened_with), "trial_over");
    EXPECT_EQ(offer->offered_cue, "cue_9");
  }
  EXPECT_FALSE(rig.game.g_poptrialcue);
}

TEST(MatchEndFlow, TheArenaServersRoundEndReturnsToTheTableAndAsksForAnAdBelowVipTwo) {
  for (const double vip_points : {0.0, 28.0}) {  // VIP levels 0 and 2
    SCOPED_TRACE(vip_points);
    Rig rig;
    // Set before the match ends, because the VIP level decides whether the ad is asked for: 0
    // points give one request and 28 points none.
    rig.game.record_userdata.data.userinfo.vipexp = vip_points;
    rig.ArenaTable(2, 4, 1, 900);
    rig.MatchOver(G_MODE_ARENA, MODE_WIFI, true);
    // The scene has to be running first, otherwise finding it stopped after the round end would
    // prove nothing.
    rig.StartScene();
    ASSERT_TRUE(rig.host.Scene().IsRunning());

    EXPECT_EQ(ArenaGameOver(rig.game), 1);
    EXPECT_FALSE(rig.IsOpen("game"));
    EXPECT_TRUE(rig.IsOpen("arena_inside"));
    if (StandInPage* room = rig.StandIn("arena_inside")) {
      EXPECT_EQ(platform::AsNumber(room->opened_with), 2);
    }
    EXPECT_FALSE(rig.host.Scene().IsRunning());
    EXPECT_EQ(rig.phone.interstitials, vip_points == 0 ? 1 : 0);
  }
}

TEST(MatchEndFlow, ALeaveDialogStillUpWhenTheMatchEndsGoesWithIt) {
  Rig rig;
  rig.MatchOver(G_MODE_LOCAL, MODE_LOCAL, true);
  rig.game.ui.OpenDialog("quitgame");
  MatchEndFlow(rig.game);
  EXPECT_EQ(rig.Dialogs(), Strings{"winlose"});

  // The same Rig goes on to an arena round, because the server's round end is a separate function
  // and has to take the leave dialog down by itself.
  rig.ArenaTable(2, 4, 1, 900);
  rig.MatchOver(G_MODE_ARENA, MODE_WIFI, true);
  rig.game.ui.OpenDialog("quitgame");
  ArenaGameOver(rig.game);
  EXPECT_FALSE(rig.IsOpen("quitgame"));
}

// ---------------------------------------------------------------------------------------------
// The result dialog.

TEST(ResultDialog, NamesTheWinnerAndShowsTheLanPrizeWithAgainOnlyForPractice) {
  // The prize text is compared only where the prize is shown, so the practice rows leave it empty.
  struct Case {
    int menu_mode, match_mode;
    bool won;
    const char* winner;
    bool prize_shown;
    const char* prize;
    bool again;
  };
  // A lost practice match names "Player2" rather than the "Marta" of the player list; a lost LAN
  // match does name her. The LAN loser still sees a prize, "0".
  for (const Case& c : {Case{G_MODE_LOCAL, MODE_LOCAL, true, "Ada", false, "", true},
                        Case{G_MODE_LOCAL, MODE_LOCAL, false, "Player2", false, "", true},
                        Case{G_MODE_WIFI, MODE_WIFI, true, "Ada", true, "700", false},
                        Case{G_MODE_WIFI, MODE_WIFI, false, "Marta", true, "0", false}}) {
    SCOPED_TRACE(std::string(c.winner) + (c.prize_shown ? " on the LAN" : " in practice"));
    Rig rig;
    rig.MatchOver(c.menu_mode, c.match_mode, c.won);
    MatchEndFlow(rig.game);
    rig.Ok("until winlose");
    EXPECT_EQ(rig.Get("winlose/playname")["text"], c.winner);
    EXPECT_EQ(rig.Get("winlose/st_addcash")["visible"], c.prize_shown);
    if (c.prize_shown) {
      EXPECT_EQ(rig.Get("winlose/st_addcash")["text"], c.prize);
    }
    EXPECT_EQ(rig.Get("winlose/btn_again")["enabled"], c.again);
    EXPECT_EQ(rig.Get("winlose/st_addexp")["visible"], c.prize_shown) << "a LAN match counts";
    if (c.prize_shown) {
      // The expected figure comes from the same function the game has for it, so this checks what
      // the dialog shows and not the formula. The check above zero makes sure that a loser, too,
      // has something to show.
      const double exp = MatchExperience(FindLevel(2)->index, c.won, 0);
      EXPECT_GT(exp, 0);
      EXPECT_EQ(rig.Get("winlose/st_addexp")["text"], "+" + FormatNumber(exp));
    }
    // The eight appears only for a lost LAN match; practice shows the trophy even after a loss,
    // where the second player is the winner.
    EXPECT_EQ(rig.Get("winlose/img_result")["symbol"],
              c.prize_shown && !c.won ? "match_end_eight" : "match_end_trophy");
    EXPECT_EQ(rig.OwnProblems(), Strings{});
  }
}

TEST(ResultDialog, ExitAndTheBackKeyLeaveForTheModesAndOnlyALanLoserLeavesTheGame) {
  struct Case {
    const char* how;
    int menu_mode, match_mode;
    bool won;
    Strings net_calls;
  };
  // Each way out is tried in both modes. The LAN winner only stops the messages, while the loser
  // also leaves the game, and in that order: "stop" before "leave".
  for (const Case& c : {Case{"tap winlose/btn_exit", G_MODE_LOCAL, MODE_LOCAL, true, {}},
                        Case{"key 27", G_MODE_LOCAL, MODE_LOCAL, false, {}},
                        Case{"tap winlose/btn_exit", G_MODE_WIFI, MODE_WIFI, true, {"stop"}},
                        Case{"key 27", G_MODE_WIFI, MODE_WIFI, false, {"stop", "leave"}}}) {
    SCOPED_TRACE(std::string(c.how) + (c.won ? " after a win" : " after a loss") +
                 (c.match_mode == MODE_WIFI ? " on the LAN" : " in practice"));
    Rig rig;
    rig.MatchOver(c.menu_mode, c.match_mode, c.won);
    // Started before the flow, so that the later check for a stopped scene shows that leaving the
    // dialog stopped it.
    rig.StartScene();
    MatchEndFlow(rig.game);
    rig.Ok("until winlose");
    rig.Ok(c.how);
    EXPECT_EQ(rig.Windows(), Strings{"gamemodel"});
    EXPECT_TRUE(rig.Dialogs().empty());
    EXPECT_FALSE(rig.host.Scene().IsRunning());
    // MusicNotes keeps the last track asked for, so this tells that the music was changed on the
    // way out.
    EXPECT_EQ(rig.music.music.find("bg_1") != std::string::npos, true) << rig.music.music;
    EXPECT_EQ(rig.net.calls, c.net_calls);
  }
}

TEST(ResultDialog, AgainRestartsTheSameLevelInTheSameModeThroughTheLoadingPage) {
  Rig rig;
  rig.MatchOver(G_MODE_LOCAL, MODE_LOCAL, true);
  MatchEndFlow(rig.game);
  rig.Ok("until winlose");
  rig.Ok("tap winlose/btn_again");
  EXPECT_FALSE(rig.IsOpen("winlose"));
  // Checked right after the tap, before the wait below gives the loading page time to hand over to
  // the match.
  EXPECT_TRUE(rig.IsOpen("loading"));
  rig.Ok("until game 10");
  EXPECT_TRUE(rig.host.Scene().IsRunning());
  EXPECT_EQ(rig.game.game_mgr.m_mode, MODE_LOCAL);
  // Level 2 is what MatchOver set; the restart must keep it along with the mode.
  EXPECT_EQ(rig.game.game_mgr.m_level, 2);
  rig.Ok("wait 2");
  EXPECT_TRUE(rig.IsOpen("game")) << "the new match's HUD";
  EXPECT_FALSE(rig.IsOpen("loading"));
}

// ---------------------------------------------------------------------------------------------
// The leave dialog.

TEST(LeaveDialog, StayingOrTheBackKeyClosesOnlyTheDialog) {
  for (const char* how :
       {"tap quitgame/btn_continue", "tap quitgame/btn_close_quitgame", "key 27"}) {
    SCOPED_TRACE(how);
    Rig rig;
    rig.MatchOver(G_MODE_PK, MODE_PK, false);
    // The match is put back into play, since this dialog is for leaving a match that is not yet
    // decided.
    rig.game.game_mgr.m_bGameOver = false;
    rig.game.ui.OpenDialog("quitgame");
    rig.Ok("until quitgame");
    rig.Ok(how);
    // The HUD must be the only window left: staying neither closes the match screen nor opens
    // anything else.
    EXPECT_EQ(rig.Windows(), Strings{"game"});
    EXPECT_TRUE(rig.Dialogs().empty());
    EXPECT_EQ(rig.OwnProblems(), Strings{});
  }
}

TEST(LeaveDialog, LeavingStopsTheMatchRecordsNothingAndGoesWhereTheModeLeads) {
  struct Case {
    const char* what;
    int menu_mode, match_mode;
    double vip_points;
    const char* next;
    Strings net_calls;
    int ads;
  };
  // The arena differs from the other network matches: it gets a single round report marked as
  // quit, with neither "stop" nor "leave". The duel at 28 VIP points is the row without an ad.
  for (const Case& c : {
           Case{"practice", G_MODE_LOCAL, MODE_LOCAL, 0, "gamemodel", {}, 1},
           Case{"duel against the computer", G_MODE_PK, MODE_PK, 0, "gamemodel", {}, 1},
           Case{"duel against a peer at VIP 2",
                G_MODE_PK,
                MODE_WIFI,
                28,
                "gamemodel",
                {"stop", "leave"},
                0},
           Case{"LAN", G_MODE_WIFI, MODE_WIFI, 0, "gamemodel", {"stop", "leave"}, 1},
           Case{"arena", G_MODE_ARENA, MODE_WIFI, 0, "arena", {"round lost 2 quit"}, 1},
       }) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.game.record_userdata.data.userinfo.vipexp = c.vip_points;
    rig.ArenaTable(2, 4, 1, 900);
    rig.MatchOver(c.menu_mode, c.match_mode, false);
    rig.game.game_mgr.m_bGameOver = false;
    rig.StartScene();
    rig.game.ui.OpenDialog("quitgame");
    rig.Ok("until quitgame");
    // Taken as late as possible, just before the tap, so that changes made while the match was
    // being set up are not put down to leaving.
    const json record = rig.driver.Run("record");

    rig.Ok("tap quitgame/btn_sureleave");
    EXPECT_EQ(rig.Windows(), Strings{c.next});
    EXPECT_TRUE(rig.Dialogs().empty());
    EXPECT_FALSE(rig.host.Scene().IsRunning());
    EXPECT_EQ(rig.net.calls, c.net_calls);
    // None is checked exactly, but otherwise only a lower bound holds, so ads in a row means
    // whether one is asked for and not how many.
    if (c.ads == 0) {
      EXPECT_EQ(rig.phone.interstitials, 0);
    } else {
      EXPECT_GE(rig.phone.interstitials, 1) << "the page that follows may ask for its own";
    }
    // The page that follows may start the day's tasks; the purse and the player's figures stay.
    const json after = rig.driver.Run("record");
    EXPECT_EQ(after["cash"], record["cash"]) << "leaving pays nothing";
    EXPECT_EQ(after["crystal"], record["crystal"]);
    EXPECT_EQ(after["data"]["data"]["userinfo"], record["data"]["data"]["userinfo"])
        << "leaving records nothing";
    EXPECT_NE(rig.music.music.find("bg_1"), std::string::npos);
  }
}

}  // namespace
}  // namespace game
