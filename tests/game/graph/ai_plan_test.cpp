// The computer opponent's turn plan: its head, and whole turns of "graph/bev_ai.xml" run by the
// real graph runtime over a table whose answers the test sets.

#include "game/graph/entities/ai_plan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fake_ai_table.h"

namespace game {
namespace {

constexpr const char* kPlan = "graph/bev_ai.xml";
constexpr double kFrame = 1.0 / 60;

class AiPlanHead : public test::AiTurn {
 protected:
  void SetUp() override {
    AiTurn::SetUp();
    head.Init(out);
  }
  ent_ai_plan head{host.game};
  test::NodeOutputs out;
};

TEST_F(AiPlanHead, EachAiTurnStopsWhatRanAndBeginsWithItsFirstStep) {
  struct Case {
    bool breaking, in_hand;
    const char* first;
  };
  for (const Case c :
       {Case{true, true, "Break"}, Case{false, true, "BallInHand"}, Case{false, false, "Search"}}) {
    mgr().m_bBreaking = c.breaking;
    mgr().m_bMovable = c.in_hand;
    ai.OnTurnBegin();
    out.fired.clear();
    head.Update(kFrame);
    head.Update(kFrame);
    EXPECT_EQ(out.Ports(), (std::vector<std::string>{"Stop", c.first})) << "once per turn";
  }
}

TEST_F(AiPlanHead, TheEndOfTheAiTurnStopsThePlanOnce) {
  head.Update(kFrame);
  ai.OnTurnOver();
  head.Update(kFrame);
  head.Update(kFrame);
  EXPECT_EQ(out.Ports(), (std::vector<std::string>{"Stop", "Search", "Stop"}));
  mgr().m_aiPlayer = nullptr;
  head.Update(kFrame);
  EXPECT_EQ(out.fired.size(), 3u) << "a scene without the AI runs no plan";
}

// Whole turns: the plan strikes through the cue ball's entity of a running scene.
class AiPlan : public test::AiTurn {
 protected:
  void SetUp() override {
    AiTurn::SetUp();
    RegisterAiNodes(host.game);
    ASSERT_TRUE(host.scene.Load("scene/levels/room1/room1.lv", {}));
    ASSERT_TRUE(host.scene.Start());
    // The scene's own AI player and match graph stand aside for the test's.
    host.graphs.Remove("graph/game_timer.xml");
    mgr().m_aiPlayer = &ai;
    platform::Entity* entity = host.scene.CreateObject("obj/ball", "cue");
    ASSERT_NE(entity, nullptr);
    host.scene.RegisterName("Player", *entity);
    cue = dynamic_cast<BallEntity*>(entity->Script());
    ASSERT_NE(cue, nullptr);
    problems_before = host.graphs.Problems().size();
    ASSERT_TRUE(host.graphs.Start(kPlan));
    SetSide(SIDE_EIGHT);  // one own ball keeps the fallbacks short
    table.angle_to_ball[8] = 2.0;
  }
  void TearDown() override {
    host.scene.Stop();
    AiTurn::TearDown();
  }
  // Frames of the graphs and the cue until the plan asks for a stroke; the seconds it took, or
  // nothing.
  std::optional<double> RunToStroke(double seconds = 60) {
    for (double t = 0; t < seconds; t += kFrame) {
      host.graphs.Update(kFrame);
      table.Step(kFrame);
      if (cue->m_robot_time > 0) return t;
    }
    return std::nullopt;
  }
  std::vector<std::string> NewProblems() const {
    const auto& all = host.graphs.Problems();
    return {all.begin() + static_cast<std::ptrdiff_t>(problems_before), all.end()};
  }
  // The angle of the cue's last turn.
  double Aim() const { return table.turns.back().first; }

  BallEntity* cue = nullptr;
  std::size_t problems_before = 0;
};

TEST_F(AiPlan, ThePlanLoadsWithoutAProblem) {
  EXPECT_TRUE(host.graphs.IsRunning(kPlan));
  EXPECT_EQ(NewProblems(), std::vector<std::string>{});
}

TEST_F(AiPlan, WithAPotTheAiAimsAtItAndStrikesOnce) {
  table.direct[{8, 3}] = Shot(1.2, 0.1, 30, 40);
  // The eight leaves at nearly the same angle whatever the cue: every attempt is close enough.
  table.first_hit = [](int ball, double a, bool) { return ball == 8 ? 1 + 1e-4 * a : 0; };
  const auto took = RunToStroke();
  ASSERT_TRUE(took.has_value());
  ASSERT_TRUE(ai.m_solutoin.has_value());
  EXPECT_EQ(ai.m_solutoin->pocket, 3);
  EXPECT_NEAR(Aim(), 1.2, 0.5) << "aimed near the pot";
  cue->m_robot_time = 0;
  EXPECT_FALSE(RunToStroke(20).has_value()) << "one stroke a turn";
  EXPECT_EQ(NewProblems(), std::vector<std::string>{});
}

TEST_F(AiPlan, WithoutAPotTheAiStrikesInsideTheWindowOfADirectSweep) {
  table.first_hit = [](int ball, double a, bool bank) {
    return ball == 8 && !bank && a >= 1.95 && a <= 2.05 ? 1.0 : 0.0;
  };
  ASSERT_TRUE(RunToStroke().has_value());
  EXPECT_FALSE(ai.m_solutoin.has_value());
  EXPECT_GE(Aim(), 1.95);
  EXPECT_LE(Aim(), 2.05);
  EXPECT_EQ(NewProblems(), std::vector<std::string>{});
}

TEST_F(AiPlan, WhenNoDirectWindowIsFoundABankSweepGivesTheStroke) {
  table.first_hit = [](int ball, double a, bool bank) {
    return ball == 8 && bank && a >= 1.9 && a <= 2.1 ? 1.0 : 0.0;
  };
  ASSERT_TRUE(RunToStroke().has_value());
  EXPECT_FALSE(table.cushions_asked.empty());
  EXPECT_GE(Aim(), 1.9);
  EXPECT_LE(Aim(), 2.1);
}

TEST_F(AiPlan, WhenEverySweepFailsTheAiStillStrikes) {
  ASSERT_TRUE(RunToStroke().has_value());
  EXPECT_EQ(table.cushions_asked.size(), 4u) << "every cushion of the eight was tried";
  EXPECT_EQ(NewProblems(), std::vector<std::string>{});
}

TEST_F(AiPlan, TheBreakAimsAtTheEightAndStrikesOnceTheAimHasTurned) {
  mgr().m_bBreaking = true;
  ai.OnTurnBegin();
  const auto took = RunToStroke();
  ASSERT_TRUE(took.has_value());
  EXPECT_LE(std::abs(Aim() - 2.0), 0.01);
  EXPECT_EQ(table.turns.back().second, 0.3);
  EXPECT_GT(*took, 0.4);
  EXPECT_TRUE(table.direct_asked.empty()) << "no search on the break";
}

TEST_F(AiPlan, WithTheBallInHandTheAiPlacesItThenPotsFromThere) {
  mgr().m_bMovable = true;
  ai.OnTurnBegin();
  table.placements[{8, 6}] = {{20, 2.5, 60}, 30};
  table.direct[{8, 6}] = Shot(0.8, 0.0, 20, 20);
  table.first_hit = [](int ball, double a, bool) { return ball == 8 ? 1 + 1e-4 * a : 0; };
  ASSERT_TRUE(RunToStroke().has_value());
  EXPECT_EQ(table.moves.size(), 2u);
  EXPECT_NEAR(table.position[0], 20, 2);
  ASSERT_TRUE(ai.m_solutoin.has_value());
  EXPECT_EQ(ai.m_solutoin->pocket, 6);
}

TEST_F(AiPlan, AnEndedTurnLeavesNothingRunningAndTheNextStartsAfresh) {
  table.first_hit = [](int ball, double a, bool bank) {
    return ball == 8 && !bank && a >= 1.95 && a <= 2.05 ? 1.0 : 0.0;
  };
  for (int i = 0; i < 120; ++i) host.graphs.Update(kFrame);
  ai.OnTurnOver();
  EXPECT_FALSE(RunToStroke(30).has_value()) << "the turn clock ended it";
  ai.OnTurnBegin();
  ASSERT_TRUE(RunToStroke().has_value());
  cue->m_robot_time = 0;
  EXPECT_FALSE(RunToStroke(30).has_value()) << "nothing of the ended turn strikes later";
}

TEST_F(AiPlan, ADelayOfTheLastTurnDoesNotReachTheNext) {
  table.first_hit = [](int ball, double a, bool bank) {
    return ball == 8 && !bank && a >= 1.95 && a <= 2.05 ? 1.0 : 0.0;
  };
  // Until the cue turns at the ball for a sweep, which then waits for that turn to end.
  for (double t = 0; t < 30 && (table.turns.empty() || table.turns.back().second != 0.3);
       t += kFrame) {
    host.graphs.Update(kFrame);
  }
  ASSERT_EQ(table.turns.back().second, 0.3);
  // The turn passes and comes back, as the break, within the same frame.
  ai.OnTurnOver();
  mgr().m_bBreaking = true;
  ai.OnTurnBegin();
  const std::size_t before = table.turns.size();
  ASSERT_TRUE(RunToStroke().has_value());
  ASSERT_GT(table.turns.size(), before);
  for (std::size_t i = before; i < table.turns.size(); ++i) {
    EXPECT_EQ(table.turns[i].second, 0.3) << "only the break aim turns the cue, no sweep";
    EXPECT_LE(std::abs(table.turns[i].first - 2.0), 0.01);
  }
}

}  // namespace
}  // namespace game
