// Setting a match up: the mode and level, the two players, the match fields and the HUD.

#include <gtest/gtest.h>

#include "game/scripts/match/game_mgr.h"
#include "support/fake_balls.h"
#include "support/started_game.h"

namespace game {
namespace {

// The fixture shared by the tests below, which set a match up through the manager of the started
// game and then read its fields. One manager serves a whole test, so a second set-up also shows
// what the first one left behind.
class MatchSetup : public test::StartedGame {
 protected:
  GameMgr& mgr() { return host.game.game_mgr; }
  // The level data and the mode go in before InitGame, which builds the player list and resets the
  // match from them.
  void Setup(int mode, int level = 1) {
    mgr().SetLevelData(*FindLevel(level));
    mgr().SetLevel(mode, level);
    mgr().InitGame();
  }
};

TEST_F(MatchSetup, TheModeSetsTheLessonFlagsAndNoCallModeMeansNone) {
  mgr().SetLevel(MODE_TUTORIAL, 1);
  EXPECT_TRUE(mgr().m_bTutorial);
  EXPECT_FALSE(mgr().m_bTraining);
  EXPECT_EQ(mgr().m_callMode, CALL_NONE);
  // The second call has to clear m_bTutorial as well as raise m_bTraining, since both calls act on
  // the same manager.
  mgr().SetLevel(MODE_TRAINING, 2, CALL_ALL);
  EXPECT_FALSE(mgr().m_bTutorial);
  EXPECT_TRUE(mgr().m_bTraining);
  EXPECT_EQ(mgr().m_callMode, CALL_ALL);
}

TEST_F(MatchSetup, TheOpponentIsSetUpByMode) {
  struct Case {
    int mode;
    int type;
    bool own_cue;
    bool ready_flag;
  };
  const Case cases[] = {
      {MODE_WIFI, TYPE_HUMAN, true, true},      {MODE_LOCAL, TYPE_LOCAL, true, false},
      {MODE_TUTORIAL, TYPE_LOCAL, true, false}, {MODE_TRAINING, TYPE_LOCAL, true, false},
      {MODE_PK, TYPE_ROBOT, false, false},      {MODE_CHANMPIN, TYPE_ROBOT, false, false}};
  // A cue other than cue_1, so that an opponent who shares this player's cue can be told from one
  // who gets cue_1.
  record().data.userinfo.cue = "cue_3";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Setup(c.mode);
    const PlayerInfo& own = mgr().m_playerInfoList.at(0);
    const PlayerInfo& other = mgr().m_playerInfoList.at(1);
    EXPECT_EQ(own.playerType, TYPE_LOCAL);
    EXPECT_EQ(own.playerName, "Ada");
    EXPECT_EQ(own.cueStick, "cue_3");
    // The orders are 1 and 2 either way round, so the sum is checked without fixing who breaks.
    EXPECT_EQ(own.order + other.order, 3);
    EXPECT_EQ(other.playerType, c.type);
    EXPECT_EQ(other.playerName, "Player2");
    EXPECT_EQ(other.cueStick, c.own_cue ? "cue_3" : "cue_1");
    EXPECT_EQ(other.bready.has_value(), c.ready_flag);
    EXPECT_EQ(mgr().m_curPlayerInfo->order, 1);
    // Addresses are compared: CurPlayerInfo must hand out the listed player itself, since changes
    // to a copy would be lost.
    EXPECT_EQ(&mgr().CurPlayerInfo(), mgr().m_curPlayerInfo);
  }
}

TEST_F(MatchSetup, EitherPlayerMayBreakButTheLessonPlayerAlwaysDoesWithTheSolids) {
  bool own_broke = false, other_broke = false;
  // The break is drawn by chance. With even odds, one side would miss all forty breaks about once
  // in 2^39 runs.
  for (int i = 0; i < 40; ++i) {
    Setup(MODE_PK);
    (mgr().m_playerInfoList[0].order == 1 ? own_broke : other_broke) = true;
  }
  EXPECT_TRUE(own_broke && other_broke);
  // Repeated because a single set-up could give the expected order by luck.
  for (int i = 0; i < 10; ++i) {
    Setup(MODE_TRAINING);
    EXPECT_EQ(mgr().m_playerInfoList[0].order, 1);
    EXPECT_EQ(mgr().m_playerInfoList[0].ballSide, SIDE_SMALL);
  }
}

TEST_F(MatchSetup, TheEntryFeeCountsInDuelsAndAtArenaTablesOnly) {
  host.game.g_gamemodel = G_MODE_PK;
  Setup(MODE_PK, 3);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_entry_fee"), FindLevel(3)->fee);

  host.game.g_gamemodel = G_MODE_ARENA;
  // With m_curround at 1 the amount counted is 250, the entry at index 1. The task count adds up
  // over the test, so the duel's fee from level 3 stays in the expected sum.
  mgr().m_tableinfo[4].prizeList = {100, 250, 600};
  mgr().m_tableid = 4;
  mgr().m_curround = 1;
  Setup(MODE_WIFI);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_entry_fee"), FindLevel(3)->fee + 250);

  // The menu mode decides here: neither of these adds level 7's fee, and the sum stays as it was.
  for (int menu : {G_MODE_WIFI, G_MODE_LOCAL}) {
    host.game.g_gamemodel = menu;
    Setup(MODE_LOCAL, 7);
  }
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_entry_fee"), FindLevel(3)->fee + 250);
}

TEST_F(MatchSetup, InitGameResetsTheMatch) {
  Setup(MODE_PK);
  // Each field is moved off its starting value first, or the checks after InitGame would prove
  // nothing.
  mgr().m_bGameOver = true;
  mgr().m_curOrder = 2;
  mgr().m_bBreaking = false;
  mgr().m_ballsMark[3] = true;
  mgr().m_scoreToAdd = 12;
  mgr().InitGame();
  EXPECT_FALSE(mgr().m_bGameOver);
  EXPECT_EQ(mgr().m_curOrder, 1);
  EXPECT_TRUE(mgr().m_bBreaking);
  EXPECT_TRUE(mgr().m_ballsMark.empty());
  EXPECT_EQ(mgr().m_scoreToAdd, 0);
}

TEST_F(MatchSetup, TheHudOpensWithBallInHandForTheBreakExceptInALesson) {
  test::FakeCueBall cue;
  host.game.g_player = &cue;
  record().data.camera = 2;
  Setup(MODE_PK);
  mgr().GameHud();
  EXPECT_EQ(host.Page("game").activations, 1);
  EXPECT_EQ(cue.camera_type, 2);
  EXPECT_TRUE(cue.in_hand);
  EXPECT_EQ(cue.turned_to, 8);

  // A lesson opens the same page, hence the second activation, and takes the same camera setting,
  // but leaves the ball out of hand and turned_to at -1.
  test::FakeCueBall lesson;
  host.game.g_player = &lesson;
  Setup(MODE_TRAINING);
  mgr().GameHud();
  EXPECT_EQ(host.Page("game").activations, 2);
  EXPECT_EQ(lesson.camera_type, 2);
  EXPECT_FALSE(lesson.in_hand);
  EXPECT_EQ(lesson.turned_to, -1);
  // The fakes are locals of this test, so the game must let go of them before they are destroyed.
  host.game.g_player = nullptr;
}

TEST_F(MatchSetup, OnlineModesIncludeTheDuelAgainstTheComputer) {
  // Two of these modes have a robot opponent, so IsNetMode does not tell whether a human peer is
  // there.
  for (int mode : {MODE_PK, MODE_CHANMPIN, MODE_WIFI}) {
    mgr().SetLevel(mode, 1);
    EXPECT_TRUE(mgr().IsNetMode()) << mode;
  }
  for (int mode : {MODE_LOCAL, MODE_TUTORIAL, MODE_TRAINING}) {
    mgr().SetLevel(mode, 1);
    EXPECT_FALSE(mgr().IsNetMode()) << mode;
  }
}

TEST_F(MatchSetup, StoppingTheGameDropsTheLessonRegistriesAndTheCueBall) {
  test::FakeCueBall cue;
  host.game.g_player = &cue;
  mgr().AddTrainingArea(*reinterpret_cast<ent_area_trigger*>(&cue), "area_training_topspin_1");
  // Stops the test if the area was never registered, since the null check after StopGame would
  // then pass for nothing.
  ASSERT_NE(mgr().GetArea("area_training_topspin_1"), nullptr);
  mgr().StopGame();
  EXPECT_EQ(host.game.g_player, nullptr);
  EXPECT_FALSE(mgr().m_trainingArea.has_value());
  EXPECT_EQ(mgr().GetArea("area_training_topspin_1"), nullptr);
}

}  // namespace
}  // namespace game
