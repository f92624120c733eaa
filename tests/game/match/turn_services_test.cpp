// The small services of a turn: ball in hand and the stroke's notices.

#include <gtest/gtest.h>

#include "game/scripts/match/game_mgr.h"
#include "support/fake_balls.h"
#include "support/started_game.h"

namespace game {
namespace {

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

}  // namespace
}  // namespace game
