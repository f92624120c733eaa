// The small services of a turn: ball in hand and the stroke's notices.

#include <gtest/gtest.h>

#include "game/scripts/match/game_mgr.h"
#include "support/fake_balls.h"
#include "support/started_game.h"

namespace game {
namespace {

// Drives the game manager's turn services directly on a started game and reads the results from
// the manager's fields, without playing a shot. Where the cue ball matters, a FakeCueBall local to
// the test is put in g_player, so that what the manager hands it can be read back. The host
// outlives that local, so a test that sets g_player clears it before it returns. Tests that need a
// level call SetLevelData and SetLevel before InitGame.
class TurnServices : public test::StartedGame {
 protected:
  GameMgr& mgr() { return host.game.game_mgr; }
};

TEST_F(TurnServices, BallInHandIsKeptAndHandedToTheCueBall) {
  test::FakeCueBall cue;
  host.game.g_player = &cue;
  mgr().SetMove(true);
  EXPECT_TRUE(mgr().m_bMovable);
  EXPECT_TRUE(cue.in_hand);
  mgr().SetMove(false);
  EXPECT_FALSE(mgr().m_bMovable);
  EXPECT_FALSE(cue.in_hand);
  host.game.g_player = nullptr;
  mgr().SetMove(true);  // no table: only the flag
  EXPECT_TRUE(mgr().m_bMovable);
}

// Channel 3 is stopped once and the field falls to -1, which marks that no countdown plays. The
// later StopCountDown therefore adds nothing to the stopped list.
TEST_F(TurnServices, TheStrokeStopsTheClockAndTheCountdownOnce) {
  mgr().m_bRoundBegin = true;
  mgr().m_playcountdownchannel = 3;
  mgr().HitWhiteBall();
  mgr().BallHit();
  EXPECT_TRUE(mgr().m_bHitWhiteBall);
  EXPECT_FALSE(mgr().m_bRoundBegin);
  EXPECT_EQ(mgr().m_playcountdownchannel, -1);
  EXPECT_EQ(host.audio.stopped, std::vector<int>{3});
  mgr().StopCountDown();
  EXPECT_EQ(host.audio.stopped.size(), 1u);
}

TEST_F(TurnServices, EachTurnGivesBothPlayersTheirCuesAndLoadsTheCurrentOne) {
  test::FakeCueBall cue;
  host.game.g_player = &cue;
  record().data.userinfo.cue = "cue_3";
  mgr().m_otherinfo.cue = "cue_2";
  struct Case {
    int mode;
    const char* own;
    const char* other;
  };
  // A PK turn takes the first cue from the record and the second from m_otherinfo. A local match
  // gives both players the record's cue, and the tutorial and training replace only the first
  // player's.
  const Case cases[] = {{MODE_PK, "cue_3", "cue_2"},
                        {MODE_LOCAL, "cue_3", "cue_3"},
                        {MODE_TUTORIAL, "cue_1", "cue_2"},
                        {MODE_TRAINING, "cue_47", "cue_2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    mgr().SetLevelData(*FindLevel(1));
    mgr().SetLevel(c.mode, 1);
    mgr().InitGame();
    mgr().ResetCueData();
    EXPECT_EQ(mgr().m_playerInfoList[0].cueStick, c.own);
    EXPECT_EQ(mgr().m_playerInfoList[1].cueStick, c.other);
    const std::string current = mgr().CurPlayerInfo().cueStick;
    EXPECT_EQ(cue.cue_model, FindCue(current)->file);
    EXPECT_NEAR(cue.guide.first, 100 * host.game.data_cue.GetCueDataByName(current, CueStat::aim),
                1e-9);
    EXPECT_NEAR(mgr().m_servertime, host.game.data_cue.GetCueDataByName(current, CueStat::time),
                1e-9);
  }
  // The profile still names cue_3 here, so cue_5 can only come from the rental.
  record().data.trial_curcue = "cue_5";
  mgr().SetLevel(MODE_PK, 1);
  mgr().ResetCueData();
  EXPECT_EQ(mgr().m_playerInfoList[0].cueStick, "cue_5") << "a rented cue in use comes first";
  host.game.g_player = nullptr;
}

TEST_F(TurnServices, TheTargetsAndTheCallFollowThePlayerAtTheTable) {
  mgr().SetLevelData(*FindLevel(6));
  mgr().SetLevel(MODE_PK, 6, CALL_ALL);
  mgr().InitGame();
  EXPECT_TRUE(mgr().CheckSide(3));
  EXPECT_FALSE(mgr().CheckSide(8)) << "not on an open table";
  EXPECT_FALSE(mgr().IfCallBalls()) << "not on the break";
  mgr().m_bBreaking = false;
  // Choosing the big side turns the targets round: ball 3 was allowed on the open table and now is
  // not, while 12 is.
  mgr().m_curPlayerInfo->ballSide = SIDE_BIG;
  EXPECT_FALSE(mgr().CheckSide(3));
  EXPECT_TRUE(mgr().CheckSide(12));
  EXPECT_TRUE(mgr().IfCallBalls());
  // CALL_8 asks for a call only once the player is on the eight, so the same mode answers false
  // here and true after the side changes.
  mgr().m_callMode = CALL_8;
  EXPECT_FALSE(mgr().IfCallBalls());
  mgr().m_curPlayerInfo->ballSide = SIDE_EIGHT;
  EXPECT_TRUE(mgr().IfCallBalls());
  EXPECT_TRUE(mgr().CheckSide(8));
}

}  // namespace
}  // namespace game
