// Where the computer opponent puts the cue ball: ball in hand, and the slide before the break.

#include "game/graph/entities/ai_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/fake_ai_table.h"

namespace game {
namespace {

const double kAlmostOne = std::nextafter(1.0, 0.0);

class AiPlacement : public test::AiTurn {
 protected:
  void SetUp() override {
    AiTurn::SetUp();
    place.Init(out);
  }
  void Offer(int ball, int pocket, double dist) {
    table.placements[{ball, pocket}] = {{10.0 * ball, 2.5, 5.0 * pocket}, dist};
  }
  // Plays the node as the plan does, from "Reset" to "Done" or "Failed": each placement as "m"
  // and each check as "c", with the ball of the candidate.
  std::string Play() {
    std::string log;
    std::size_t moves = 0, checks = 0;
    auto note = [&] {
      for (; checks < table.direct_asked.size(); ++checks) {
        log += "c" + std::to_string(table.direct_asked[checks].first) + " ";
      }
      for (; moves < table.moves.size(); ++moves) log += "m" + Near(table.moves[moves].first) + " ";
    };
    place.Input("Reset", true);
    place.Input("FindNewPos", true);
    note();
    for (int step = 0; step < 100 && out.pending; ++step) {
      const auto [wait, fired] = *out.TakePending();
      waits.emplace_back(fired.port, wait);
      if (fired.port == "Done" || fired.port == "Failed") return log + fired.port;
      place.Input(fired.port == "PosAdjust" ? "AdjustPos" : "FindNewPos", true);
      note();
    }
    return log + "stuck";
  }
  // The ball of the offered placement that a move lies around.
  std::string Near(const platform::Position& at) const {
    for (const auto& [pair, placement] : table.placements) {
      if (std::abs(at[0] - placement.pos[0]) <= 2 && std::abs(at[2] - placement.pos[2]) <= 2 &&
          at[1] == placement.pos[1]) {
        return std::to_string(pair.first);
      }
    }
    return "?";
  }

  ent_move_ball place{host.game, chance};
  test::NodeOutputs out;
  std::vector<std::pair<std::string, double>> waits;
};

TEST_F(AiPlacement, CandidatesGoByDistanceWithTheNearestCountedAsForty) {
  Offer(1, 1, 39);
  Offer(2, 2, 9);
  Offer(3, 3, 40);
  Offer(4, 4, 20);
  Offer(5, 5, 0);  // no placement
  Offer(8, 1, 5);  // not an own ball on an open table
  place.Input("Reset", true);
  ASSERT_EQ(place.moveSolutionList.size(), 4u);
  EXPECT_EQ(place.moveSolutionList[0].ball, 4);
  EXPECT_EQ(place.moveSolutionList[1].ball, 1);
  const int third = place.moveSolutionList[2].ball, fourth = place.moveSolutionList[3].ball;
  EXPECT_TRUE((third == 2 && fourth == 3) || (third == 3 && fourth == 2));
  EXPECT_EQ(place.moveSolutionList[2].dist, 40);
  EXPECT_EQ(place.moveSolutionList[3].dist, 40);
}

TEST_F(AiPlacement, TwoPlacementsACandidateThenThreeRoundsOfThreeOnTheLast) {
  chance.draws = {0.1, 0.9, 0.3, 0.7, 0.2, 0.6, 0.8, 0.4, 0.95, 0.05};
  chance.rest = 0.35;
  Offer(1, 2, 15);
  Offer(3, 4, 25);
  Offer(5, 6, 35);
  EXPECT_EQ(Play(), "m1 m1 c1 m3 m3 c3 m5 m5 c5 m5 m5 m5 c5 m5 m5 m5 c5 m5 m5 m5 c5 Failed");
  for (std::size_t i = 0; i + 1 < waits.size(); ++i) {
    EXPECT_GE(waits[i].second, 0);
    EXPECT_LE(waits[i].second, 2);
  }
  EXPECT_LE(waits.back().second, 1);
  for (const auto& [at, seconds] : table.moves) {
    EXPECT_GE(seconds, 0);
    EXPECT_LE(seconds, 1);
  }
  EXPECT_FALSE(ai.m_solutoin.has_value());
}

TEST_F(AiPlacement, APlacementWaitsForItsMoveBeforeTheNextStep) {
  Offer(1, 2, 15);
  chance.draws = {0.5, 0.5, 0.8, 0.0};  // the move's x, z, time; the extra wait
  place.Input("Reset", true);
  place.Input("FindNewPos", true);
  ASSERT_TRUE(out.pending.has_value());
  EXPECT_EQ(out.pending->second.port, "PosAdjust");
  EXPECT_NEAR(out.pending->first, 0.8, 1e-12);
  EXPECT_NEAR(table.moves.back().second, 0.8, 1e-12);
  EXPECT_EQ(table.moves.back().first, (platform::Position{10, 2.5, 10}));
}

TEST_F(AiPlacement, APotFromTheFirstCandidateBecomesTheChosenShotBeforeDone) {
  Offer(3, 4, 25);
  Offer(1, 2, 15);
  table.direct[{1, 2}] = Shot(1.1, 0.2);
  EXPECT_EQ(Play(), "m1 m1 c1 Done");
  ASSERT_TRUE(ai.m_solutoin.has_value());
  EXPECT_EQ(ai.m_solutoin->ball, 1);
  EXPECT_EQ(ai.m_solutoin->ballToPocket, 1);
  EXPECT_EQ(ai.m_solutoin->pocket, 2);
  EXPECT_EQ(ai.m_solutoin->cueAngle, 1.1);
}

TEST_F(AiPlacement, WithoutAnyPlacementItFailsAfterExactlyOneSecond) {
  EXPECT_EQ(Play(), "Failed");
  EXPECT_EQ(waits.back().second, 1);
  EXPECT_TRUE(table.moves.empty());
}

class AiBreakSlide : public test::AiTurn {
 protected:
  void SetUp() override {
    AiTurn::SetUp();
    slide.Init(out);
  }
  // Frames of 0.05 s until "MoveOver"; the seconds it took.
  double RunToMoveOver() {
    double t = 0;
    for (; t < 10 && out.fired.empty(); t += 0.05) slide.Update(0.05);
    return t;
  }

  ent_move_to_break slide{host.game, chance};
  test::NodeOutputs out;
};

TEST_F(AiBreakSlide, HalfTheBreaksGoFromWhereTheCueBallStands) {
  chance.draws = {0.49};
  slide.Input("Start", true);
  EXPECT_EQ(out.Ports(), std::vector<std::string>{"MoveOver"});
  slide.Update(0.05);
  EXPECT_TRUE(table.moves.empty());
}

TEST_F(AiBreakSlide, TheOtherHalfSlideOnceOrTwiceAlongTheBreakLine) {
  // Slide; a first length that the first slide replaces; offset -15; two slides. Then the first
  // slide: 0.5 s and 3 more; the second: 0.75 s and 3 back.
  chance.draws = {0.5, 0.3, 0.25, 0.9, 0.0, kAlmostOne, 0.5, 0.0};
  slide.Input("Start", true);
  EXPECT_TRUE(out.fired.empty());
  const double took = RunToMoveOver();
  EXPECT_EQ(out.Ports(), std::vector<std::string>{"MoveOver"});
  ASSERT_EQ(table.break_offsets.size(), 2u);
  EXPECT_NEAR(table.break_offsets[0], -12, 1e-9);
  EXPECT_NEAR(table.break_offsets[1], -15, 1e-9);
  ASSERT_EQ(table.moves.size(), 2u);
  EXPECT_NEAR(table.moves[0].second, 0.5, 1e-9);
  EXPECT_NEAR(table.moves[1].second, 0.75, 1e-9);
  EXPECT_EQ(table.moves[1].first, (platform::Position{-15, 2.5, -50}));
  // Each slide and its 0.3 s rest, 0.8 and 1.05 s, to within a frame or two.
  EXPECT_GE(took, 1.85);
  EXPECT_LE(took, 1.85 + 0.15);

  out.fired.clear();
  table.moves.clear();
  chance.draws = {0.5, 0.3, 0.5, 0.1};  // one slide from offset 0
  slide.Input("Start", true);
  RunToMoveOver();
  EXPECT_EQ(out.Ports(), std::vector<std::string>{"MoveOver"});
  EXPECT_EQ(table.moves.size(), 1u);
}

TEST_F(AiBreakSlide, TheSlideStopsWhenTheAiTurnEnds) {
  chance.draws = {0.5, 0.3, 0.5, 0.9};
  slide.Input("Start", true);
  slide.Update(0.05);
  ai.OnTurnOver();
  for (int i = 0; i < 100; ++i) slide.Update(0.05);
  EXPECT_TRUE(out.fired.empty());
  EXPECT_EQ(table.moves.size(), 1u);
  slide.Input("Start", true);
  EXPECT_TRUE(out.fired.empty()) << "nor does it start outside the turn";
}

}  // namespace
}  // namespace game
