// The computer opponent's entity: its strength, the match graph, its turns and its aim.

#include "game/scripts/entity/ai_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fake_balls.h"
#include "support/fake_entity.h"
#include "support/started_game.h"

namespace game {
namespace {

// Each test gets a fresh computer player bound to the started game. The player isn't attached to
// the fake entity until a test calls Init, so tests can set the mode first.
class AiPlayerTest : public test::StartedGame {
 protected:
  AiPlayer ai{host.game};
  test::FakeEntity entity;

  bool GraphAsked() const { return host.graphs.IsRunning("graph/game_timer.xml"); }
};

TEST_F(AiPlayerTest, ItDrawsItsStrengthAndStartsTheMatchGraphOutsideNetworkMatches) {
  host.game.game_mgr.SetLevel(MODE_PK, 3);
  ai.Init(entity);
  EXPECT_EQ(host.game.game_mgr.m_aiPlayer, &ai);
  ASSERT_TRUE(ai.m_property.has_value());
  EXPECT_GE(ai.m_property->lv, 1);
  EXPECT_LE(ai.m_property->lv, 10);
  EXPECT_TRUE(host.game.g_bgraph);
  EXPECT_TRUE(GraphAsked()) << "the match graph runs";
}

TEST_F(AiPlayerTest, ANetworkMatchStartsNoGraph) {
  // Set beforehand so that the false below shows Init clearing the flag, not merely leaving it
  // alone.
  host.game.g_bgraph = true;
  host.game.game_mgr.SetLevel(MODE_WIFI, 1);
  ai.Init(entity);
  EXPECT_FALSE(host.game.g_bgraph);
  EXPECT_FALSE(GraphAsked());
  EXPECT_TRUE(ai.m_property.has_value()) << "its strength is drawn all the same";
}

TEST_F(AiPlayerTest, ATurnBeginsAfreshAndItsEndIsFired) {
  host.game.game_mgr.SetLevel(MODE_PK, 1);
  ai.Init(entity);
  ai.OnTurnBegin();
  ai.SetSolution(platform::hit_solution{});
  // The second call has a solution to discard: without SetSolution before it, the check on
  // m_solutoin would pass even if a turn kept the old shot.
  ai.OnTurnBegin();
  EXPECT_TRUE(ai.IsAITurn());
  EXPECT_FALSE(ai.m_solutoin.has_value());
  // The candidate list must exist and be empty, which is a different state from having no list at
  // all.
  ASSERT_TRUE(ai.m_solutions.has_value());
  EXPECT_TRUE(ai.m_solutions->empty());
  // The input both ends the turn and passes the event on through the entity, exactly once.
  ai.Input("TurnOver", true);
  EXPECT_FALSE(ai.IsAITurn());
  EXPECT_EQ(entity.fired, std::vector<std::string>{"TurnOver"});
}

TEST_F(AiPlayerTest, BanksComeFromLevelEightAndTheBreakTakesItsFixedForce) {
  for (int lv = 1; lv <= 10; ++lv) {
    AIProperty property;
    property.lv = lv;
    ai.SetProperty(property);
    // Level 7 allows only the second kind of bank shot, level 8 allows both, and level 4 allows
    // neither.
    EXPECT_EQ(ai.IfBounce_1(), lv >= 8) << lv;
    EXPECT_EQ(ai.IfBounce_2(), lv >= 5) << lv;
  }
  host.game.game_mgr.m_bBreaking = true;
  EXPECT_EQ(ai.GetForce(), 2248980);
  host.game.game_mgr.m_bBreaking = false;
  platform::hit_solution shot;
  shot.dist1 = shot.dist2 = 70;
  shot.pocket = 5;
  ai.SetSolution(shot);
  // Pocket 5 is softened like pocket 2: a mean distance of 70 gives 0.4, not 1.0.
  EXPECT_NEAR(ai.GetForceRate(), 0.4, 1e-12);
}

TEST_F(AiPlayerTest, WithoutJitterTheCuePointsExactlyAtTheBall) {
  test::FakeCueBall cue;
  cue.cue_angle = 0.5;
  host.game.g_player = &cue;
  ai.SetCueToBall(3, 0, 0.5);
  EXPECT_EQ(cue.cue_angle, 0.5) << "the fake's angle to any ball is its own angle";
  ai.SetCueToBall(3, 0.1, 0.5);
  // The third argument stays 0.5 while the second sets the largest error either way, so the angle
  // must land between 0.4 and 0.6.
  EXPECT_LE(std::abs(cue.cue_angle - 0.5), 0.1);
  // The cue is a local of this test, so the game must drop its pointer before the cue goes out of
  // scope.
  host.game.g_player = nullptr;
}

}  // namespace
}  // namespace game
