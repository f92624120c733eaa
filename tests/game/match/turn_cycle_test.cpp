// The turn cycle on the real table, physics and graphs: a match starts from its level scene,
// turns begin and end, shots are judged and the turn passes.

#include <gtest/gtest.h>

#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"
#include "support/started_game.h"

namespace game {
namespace {

class TurnCycle : public test::StartedGame {
 protected:
  GameMgr& mgr() { return host.game.game_mgr; }

  // Starts a match as the menus do and runs until its first turn has begun.
  void StartMatch(int mode, int menu_mode = G_MODE_LOCAL) {
    host.game.g_gamemodel = menu_mode;
    mgr().SetLevelData(*FindLevel(1));
    mgr().SetLevel(mode, 1);
    host.StartLevel();
    ASSERT_TRUE(host.RunUntil([this] { return mgr().m_curRound >= 1; }, 5));
  }
};

TEST_F(TurnCycle, AMatchSceneMakesTheRackAndStartsTheFirstTurn) {
  StartMatch(MODE_LOCAL);
  EXPECT_NE(host.game.g_player, nullptr);
  EXPECT_EQ(mgr().m_allBalls.size(), 15u);
  for (int ball = 0; ball <= 15; ++ball) EXPECT_TRUE(host.table.Cue().IsOnTable(ball)) << ball;
  EXPECT_TRUE(mgr().m_bRoundBegin);
  EXPECT_TRUE(mgr().m_bMovable);
  EXPECT_NE(mgr().ent_game_timer, nullptr);
}

TEST_F(TurnCycle, AStrokeStopsTheClockAndTheEndOfTheShotPassesOrKeepsTheTurn) {
  StartMatch(MODE_LOCAL);
  const int first = mgr().m_curOrder;
  platform::CueBall& cue = host.table.Cue();
  cue.TurnCueTo(cue.AngleToBall(1), 0);
  host.Frame();
  ASSERT_TRUE(cue.Strike(1.2e6));
  mgr().HitWhiteBall();
  mgr().BallHit();
  EXPECT_FALSE(mgr().m_bRoundBegin);
  // Well inside the turn's length: the table came to rest and the shot was judged.
  ASSERT_TRUE(host.RunUntil([this] { return mgr().m_curRound >= 2; }, 15));
  EXPECT_TRUE(host.log.Has("CheckBallsInPocket"));
  // The break pots nothing or keeps the table; either way a fresh turn runs its clock.
  EXPECT_TRUE(mgr().m_bRoundBegin);
  EXPECT_TRUE(mgr().m_curOrder == first || mgr().m_curOrder == 3 - first);
}

TEST_F(TurnCycle, TheTurnRunsOutAndPassesWithBallInHand) {
  StartMatch(MODE_LOCAL);
  const int first = mgr().m_curOrder;
  ASSERT_TRUE(host.RunUntil([this] { return mgr().m_curRound >= 2; }, 60));
  EXPECT_EQ(mgr().m_curOrder, 3 - first);
  EXPECT_TRUE(mgr().m_bMovable);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(TurnCycle, ALinkPauseHoldsARollingShotUntilTheMatchResumes) {
  StartMatch(MODE_LOCAL);
  host.game.ui.OpenWindow("game");
  platform::CueBall& cue = host.table.Cue();
  ASSERT_TRUE(cue.Strike(1.2e6));
  mgr().HitWhiteBall();
  mgr().BallHit();
  mgr().Pause();
  EXPECT_FALSE(host.RunUntil([this] { return mgr().m_curRound >= 2; }, 20));
  mgr().Resume();
  EXPECT_TRUE(host.RunUntil([this] { return mgr().m_curRound >= 2; }, 20));
}

}  // namespace
}  // namespace game
