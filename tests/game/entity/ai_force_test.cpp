/*
 * Checks the force of the computer's stroke for a chosen shot, for the break and for a turn with
 * no chosen shot. The random sources are seeded, so each run sees the same draws.
 */
#include "game/scripts/entity/ai_force.h"

#include <gtest/gtest.h>

#include "engine/system/random_source.h"

namespace game {
namespace {

platform::hit_solution ShotAt(double mean_distance, int pocket) {
  platform::hit_solution shot;
  shot.dist1 = shot.dist2 = mean_distance;
  shot.pocket = pocket;
  return shot;
}

TEST(AiForce, LongerShotsAreStruckHarderAndSidePocketsSofter) {
  engine::RandomSource random(1);
  const struct {
    double distance;
    int pocket;
    // At pockets 1, 3, 4 and 6 the share rises on one straight line: 0.3 at 5, plus 0.7 for each
    // further 65, so 37.5 gives 0.65 and 135 gives 1.7. Pocket 2 gets 0.4 where pocket 3 gets 1.0
    // at the same distance.
    double share;  // of MAX_FORCE
  } cases[] = {{5, 1, 0.3}, {37.5, 4, 0.65}, {70, 3, 1.0}, {70, 2, 0.4}, {135, 6, 1.7}};
  for (const auto& c : cases) {
    EXPECT_NEAR(GetForce(false, ShotAt(c.distance, c.pocket), 1, random), c.share * MAX_FORCE, 1e-6)
        << c.distance << " " << c.pocket;
  }
  EXPECT_EQ(GetForce(true, ShotAt(5, 1), 1, random), kBreakForce);
  EXPECT_EQ(GetForceRate(true, std::nullopt, 1, random), 1);
}

TEST(AiForce, WithoutAChosenShotTheForceIsDrawnAtRandom) {
  engine::RandomSource random(2);
  for (int i = 0; i < 200; ++i) {
    const double rate = GetForceRate(false, std::nullopt, 1, random);
    EXPECT_GE(rate, 0.6);
    EXPECT_LE(rate, 1.1);
  }
}

}  // namespace
}  // namespace game
