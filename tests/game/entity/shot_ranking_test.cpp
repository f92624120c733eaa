/*
 * Sorts six hand-made candidate shots and checks the order of their ball numbers.
 */
#include "game/scripts/entity/shot_ranking.h"

#include <gtest/gtest.h>

namespace game {
namespace {

platform::hit_solution Candidate(int ball, double cut, bool bank, bool tight) {
  platform::hit_solution shot;
  shot.ball = ball;
  shot.angle = cut;
  shot.bBounce = bank;
  shot.bPass = tight;
  return shot;
}

TEST(ShotRanking, DirectBeforeBankOpenBeforeTightThenTheStraighterCut) {
  std::vector<platform::hit_solution> shots{
      Candidate(1, 0.05, true, false),  Candidate(2, 1.2, false, true),
      Candidate(3, -0.9, false, false), Candidate(4, 0.3, false, false),
      Candidate(5, 0.01, false, true),  Candidate(6, 0.02, true, true)};
  SortSolutions(shots);
  std::vector<int> order;
  for (const auto& shot : shots) order.push_back(shot.ball);
  // Shot 4 beats shot 3 because cuts count by size: 0.3 against 0.9, whatever the sign. Shot 5 is
  // nearly straight at 0.01 but tight, so both open shots precede it, and the banks come last.
  EXPECT_EQ(order, (std::vector<int>{4, 3, 5, 2, 1, 6}));
}

}  // namespace
}  // namespace game
