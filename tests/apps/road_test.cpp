// The roads a player takes, end to end on the real host and game with the virtual clock, by real
// touches only: what the player sees decides each step, and the record tells what it cost.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/scripts/codes.h"
#include "game/scripts/tables/level_table.h"
#include "support/driven_options.h"
#include "support/road_session.h"

namespace apps {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;
using game::GameMgr;
using game::RecordUserdata;

// One run of the program on a data folder: started as the window starts it.
struct Session : test::RoadSession {
  Session(const std::filesystem::path& folder, const std::string& language)
      : RoadSession(test::DrivenOptionsIn(folder, 21, "desktop", language)) {}

  json Record() { return driver.Run("record"); }
};

// The tutorial's first shot as a beginner plays it: the cue turned by drags on the table until
// its line meets the yellow ball and the power bar comes out, then a pull of the bar.
void AimAtTheYellowBallAndShoot(Session& run, double pull) {
  for (int drag = 0; drag < 80 && !run.Shown("game/touch"); ++drag) {
    run.Do("drag game/aim_area 6 0 0.1");
    run.Do("wait 0.1");
  }
  ASSERT_TRUE(run.Shown("game/touch")) << "the power bar comes out once the cue is on the ball";
  run.Do("drag game/touch 0 " + std::to_string(-pull) + " 0.4");
  EXPECT_TRUE(run.Match()["moving"]) << "the cue ball is struck";
  run.Do("wait 6");
}

class Road : public ::testing::TestWithParam<const char*> {};

TEST_P(Road, ANewPlayerGoesFromTheSplashThroughTheTutorialIntoAWonDuelAndKeepsIt) {
  const std::string language = GetParam();
  const test::FreshFolder folder("road");
  double cash_before_duel = 0, cash_after = 0;
  double rank_after = 0;
  {
    Session run(folder, language);
    run.Do("until linkpage 10");
    run.Do("until mainmenu 20");
    run.Do("tap mainmenu/btn_startgame_main");
    run.Do("until game 20");
    run.Do("until info 5");
    run.Do("tap info/btn_info");
    run.Do("wait 6");  // the hand shows how the cue turns

    // A miss: a touch of the bar sends the cue ball nowhere near a pocket; it comes back to its
    // spot and the lesson goes on.
    AimAtTheYellowBallAndShoot(run, 12);
    const json after_miss = run.Match();
    EXPECT_EQ(after_miss["balls"].size(), 2u) << after_miss.dump();
    EXPECT_EQ(after_miss["balls"][0], json({0, 26.88, -76.88}));
    EXPECT_FALSE(run.Shown("info/dt_info_content"));
    // Then a pot, played as a good player plays it.
    run.Do("autoplay 1");
    run.Do("until info 10");
    EXPECT_EQ(run.driver.Run("get info/dt_info_content")["symbol"], "gd_you_r_ready");
    cash_before_duel = run.Record()["cash"].get<double>();
    run.Do("tap info/btn_info");
    run.Do("until vs 10");

    // Straight into a duel in the first city: the search finds the computer, the stakes go in.
    run.Do("until game 40");
    const double fee = run.game.game_mgr.m_level_data.fee;
    const double prize = run.game.game_mgr.m_level_data.prize;
    EXPECT_EQ(run.game.game_mgr.m_level, 1);
    EXPECT_EQ(run.Record()["cash"].get<double>(), cash_before_duel - fee) << "the fee, once";
    run.Do("autoplay");
    const json match = run.Match();
    ASSERT_TRUE(match["over"]);
    ASSERT_TRUE(match["won"]) << "this seed's duel is won";

    // The result view: the pot goes to the winner and the ladder moves.
    run.Do("until vs 30");
    run.Do("wait 3");  // the pot counts over, then the ladder's change shows
    const int rise = run.game.game_mgr.m_scoreToAdd;
    EXPECT_GT(rise, 0);
    EXPECT_EQ(run.driver.Run("get vs/dt_ladder_score_dif")["text"],
              "(+" + std::to_string(rise) + ")");
    // The first win also raises the level: the level-up dialog, and its coins in their own popup.
    EXPECT_EQ(run.Dialogs(), (Strings{"lvupbox", "getbox"}));
    run.Do("key 27");
    run.Do("key 27");
    EXPECT_EQ(run.Dialogs(), Strings{});
    const double level_up = run.Record()["cash"].get<double>() - (cash_before_duel - fee + prize);
    EXPECT_GE(level_up, 0) << "the prize is paid";
    cash_after = run.Record()["cash"].get<double>();
    rank_after = run.game.record_userdata.data.userinfo.rank_score;
    EXPECT_EQ(run.Problems(), Strings{});
  }
  // A restart on the same folder finds it all.
  Session again(folder, language);
  EXPECT_EQ(again.Record()["cash"].get<double>(), cash_after);
  EXPECT_EQ(again.game.record_userdata.data.userinfo.rank_score, rank_after);
  EXPECT_TRUE(again.game.record_userdata.IsTutorialDone());
}

// The roads below start where a player who has done the tutorial and spun the day's free wheel
// starts, at the mode hub: both are marked in the record itself, since the first road walks the
// lesson and the wheel is the mini games' own road.

// Runs frames until the balls are at rest and the match has moved on to its next turn.
void UntilAtRest(Session& run) {
  for (int step = 0; step < 40 && run.Match()["moving"]; ++step) run.Do("wait 0.5");
  run.Do("wait 1");
}

// Closes the popups that a result may bring (a level's coins, a request to rate the game) with the
// back key, as a player does who wants the page beneath.
void CloseThePopups(Session& run) {
  for (int key = 0; key < 5 && !run.Dialogs().empty(); ++key) {
    run.Do("key 27");
    run.Do("wait 0.5");
  }
  EXPECT_EQ(run.Dialogs(), Strings{});
}

// Practice for two on one device, played to its end by autoplay a shot at a time; the slots whose
// turns it played.
std::set<int> PlayPracticeToTheEnd(Session& run) {
  std::set<int> shooters;
  for (int shot = 0; shot < 150 && !run.Match()["over"]; ++shot) {
    UntilAtRest(run);
    if (run.Match()["over"]) break;
    const int turn = run.Match()["turn"].get<int>();
    const json played = run.Do("autoplay 1");
    if (played["shots"] == 1) shooters.insert(turn);
  }
  EXPECT_TRUE(run.Match()["over"]) << "the match is played to its end";
  return shooters;
}

TEST_P(Road, TwoPlayersPracticeOnOneDeviceTwiceAndLeaveForNothing) {
  const std::string language = GetParam();
  const test::FreshFolder folder("road");
  {
    Session run(folder, language);
    run.FinishTheTutorial();
    run.ToTheHub();
    const double cash = run.Record()["cash"].get<double>();
    const double rank = run.game.record_userdata.data.userinfo.rank_score;

    // Twice through the result dialog's exit: by its button, then by the back key.
    for (const char* exit : {"tap winlose/btn_exit", "key 27"}) {
      SCOPED_TRACE(exit);
      run.Do("tap gamemodel/btn_model_local");
      run.Do("until game 40");
      run.UntilFirstTurn();
      const GameMgr& mgr = run.game.game_mgr;
      ASSERT_EQ(mgr.m_playerInfoList.size(), 2u);
      EXPECT_EQ(mgr.m_playerInfoList[0].playerType, game::TYPE_LOCAL);
      EXPECT_EQ(mgr.m_playerInfoList[1].playerType, game::TYPE_LOCAL) << "both play on this device";
      const int mode = run.Match()["mode"].get<int>();
      EXPECT_EQ(mode, game::MODE_LOCAL);
      const int scene = mgr.m_level_data.index;
      EXPECT_EQ(mgr.m_level_data.prize, 0);
      EXPECT_EQ(mgr.m_callMode, game::CALL_NONE) << "no pocket is called in practice";

      // Played to the result, then once more through "Play again": the same match from a new rack.
      for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first match" : "again");
        EXPECT_EQ(PlayPracticeToTheEnd(run), (std::set<int>{1, 2}))
            << "autoplay plays whichever side is on turn";
        run.Do("until winlose 30");
        EXPECT_EQ(run.Windows(), Strings{}) << "the match's page closes under the result";
        EXPECT_TRUE(run.Shown("winlose/btn_again"));
        if (round == 1) break;
        EXPECT_TRUE(run.driver.Run("get winlose/btn_again")["enabled"]);
        run.Do("tap winlose/btn_again");
        run.Do("until game 40");
        run.UntilFirstTurn();
        EXPECT_EQ(run.Dialogs(), Strings{});
        const json fresh = run.Match();
        EXPECT_TRUE(fresh["running"]);
        EXPECT_FALSE(fresh["over"]);
        EXPECT_EQ(fresh["balls"].size(), 16u) << "a new rack";
        EXPECT_EQ(fresh["mode"], mode);
        EXPECT_EQ(mgr.m_level_data.index, scene);
        EXPECT_EQ(mgr.m_level_data.prize, 0);
      }
      run.Do(exit);
      run.Do("until gamemodel 10");
      EXPECT_EQ(run.Windows(), Strings{"gamemodel"});
      EXPECT_EQ(run.Dialogs(), Strings{});
      EXPECT_FALSE(run.Match()["running"]);
      EXPECT_EQ(run.Record()["cash"].get<double>(), cash) << "practice costs and pays nothing";
      EXPECT_EQ(run.game.record_userdata.data.userinfo.rank_score, rank);
      EXPECT_FALSE(run.game.record_userdata.data.bRaceBegin) << "nor touches the ladder";
    }
    EXPECT_EQ(run.Problems(), Strings{});
  }
}

TEST_P(Road, ACalledPocketDuelIsPlayedByCallsAndJudged) {
  const std::string language = GetParam();
  const test::FreshFolder folder("road");
  {
    Session run(folder, language);
    run.FinishTheTutorial();
    // The sixth city, where every shot calls its pocket, opens at level 10 and asks 30000 coins:
    // the player is given the experience of level 10 in the record and the coins through the
    // purse before the menus show, as a player who had earned them would come.
    ASSERT_EQ(game::exl_level_data[5].call_mode, game::CALL_ALL);
    run.game.record_userdata.data.userinfo.exp = RecordUserdata::GetLvExp(10);
    ASSERT_EQ(run.game.record_userdata.GetLv(), 10);
    run.game.currency.AddCash(40000);
    run.ToTheHub();
    const double cash = run.Record()["cash"].get<double>();
    run.StartDuelIn(6);
    const GameMgr& mgr = run.game.game_mgr;
    EXPECT_EQ(mgr.m_callMode, game::CALL_ALL);
    EXPECT_EQ(run.Record()["cash"].get<double>(), cash - mgr.m_level_data.fee) << "the fee, once";

    // Each shot of ours is played as a player plays it: a tap on a pocket, then the cue.
    int called = 0, shots = 0;
    for (int shot = 0; shot < 150 && !run.Match()["over"]; ++shot) {
      const json played = run.Do("autoplay 1");
      if (played["shots"] != 1) continue;
      ++shots;
      if (mgr.m_callPockIndex >= 1 && mgr.m_callPockIndex <= 6) ++called;
    }
    const json match = run.Match();
    ASSERT_TRUE(match["over"]) << "the duel is played to its end";
    EXPECT_GT(shots, 1);
    EXPECT_GT(called, 0) << "our shots went to called pockets";

    // Judged: the result view shows the ladder's change, won or lost.
    run.Do("until vs 30");
    run.Do("wait 3");
    const int change = mgr.m_scoreToAdd;
    EXPECT_EQ(change > 0, match["won"].get<bool>()) << change;
    EXPECT_EQ(run.driver.Run("get vs/dt_ladder_score_dif")["text"],
              (change > 0 ? "(+" : "(") + std::to_string(change) + ")");
    EXPECT_FALSE(run.game.record_userdata.data.bRaceBegin) << "the duel was scored";
    CloseThePopups(run);
    EXPECT_EQ(run.Problems(), Strings{});
  }
}

TEST_P(Road, LeavingADuelMidwayCostsTenPointsAtTheNextOneOnlyOnce) {
  const std::string language = GetParam();
  const test::FreshFolder folder("road");
  double after_finished = 0;
  {
    Session run(folder, language);
    run.FinishTheTutorial();
    run.ToTheHub();
    RecordUserdata& record = run.game.record_userdata;
    const GameMgr& mgr = run.game.game_mgr;
    const double start_score = record.data.userinfo.rank_score;
    const double cash = run.Record()["cash"].get<double>();

    // The first duel of a record takes nothing; it is left after a shot through the match's menu.
    run.StartDuelIn(1);
    run.UntilFirstTurn();
    EXPECT_FALSE(mgr.m_bDropLosePoint);
    EXPECT_EQ(record.data.userinfo.rank_score, start_score);
    EXPECT_TRUE(record.data.bRaceBegin) << "a ranked duel is under way";
    run.Do("autoplay 1");
    UntilAtRest(run);
    ASSERT_FALSE(run.Match()["over"]) << "left midway";
    run.Do("tap game/btn_openbtn");
    run.Do("wait 0.5");
    run.Do("tap game/btn_leave");
    run.Do("until quitgame 5");
    run.Do("tap quitgame/btn_sureleave");
    run.Do("until gamemodel 10");
    EXPECT_EQ(run.Dialogs(), Strings{});
    EXPECT_FALSE(run.Match()["running"]);
    EXPECT_EQ(record.data.userinfo.rank_score, start_score) << "leaving scores nothing yet";
    EXPECT_EQ(run.Record()["cash"].get<double>(), cash - mgr.m_level_data.fee)
        << "the fee stays paid and no prize comes";

    // The next duel's first turn takes the ten points, and its result view says why.
    run.StartDuelIn(1);
    run.UntilFirstTurn();
    EXPECT_TRUE(mgr.m_bDropLosePoint);
    EXPECT_EQ(record.data.userinfo.rank_score, start_score - 10);
    run.Do("autoplay");
    ASSERT_TRUE(run.Match()["over"]);
    run.Do("until vs 30");
    run.Do("wait 3");
    EXPECT_TRUE(run.Shown("vs/st_vs_hint_drop"));
    const double scored = record.data.userinfo.rank_score;
    EXPECT_EQ(std::floor(scored - (start_score - 10)), mgr.m_scoreToAdd) << "then only its result";

    // The duel after a finished one takes nothing.
    CloseThePopups(run);
    run.Do("tap vs/btn_quitgame_vs");
    run.Do("until level 10");
    run.Do("tap level/btn_return");
    run.Do("until gamemodel 10");
    run.StartDuelIn(1);
    run.UntilFirstTurn();
    EXPECT_FALSE(mgr.m_bDropLosePoint);
    EXPECT_EQ(record.data.userinfo.rank_score, scored);
    EXPECT_EQ(run.Problems(), Strings{});
    // This one is never finished: the back key asks whether to leave, and the program ends there.
    run.Do("key 27");
    run.Do("until quitgame 5");
    after_finished = scored;
  }
  // An unfinished duel counts across a restart as well.
  Session again(folder, language);
  again.ToTheHub();
  again.StartDuelIn(1);
  again.UntilFirstTurn();
  EXPECT_TRUE(again.game.game_mgr.m_bDropLosePoint);
  EXPECT_EQ(again.game.record_userdata.data.userinfo.rank_score, after_finished - 10);
  EXPECT_EQ(again.Problems(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Road, ::testing::Values("en", "chs"));

}  // namespace
}  // namespace apps
