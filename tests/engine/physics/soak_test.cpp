// A slice of the soak: the shots that break billiard simulations, each checked at every frame.
// The benchmark runs the whole 100,000.

#include <gtest/gtest.h>

#include "soak_shots.h"

namespace engine::physics {
namespace {

TEST(PhysicsSoak, HardShotsStayFiniteApartInsideTheCushionsAndEnd) {
  int played = 0;
  for (std::uint64_t seed = 1000; seed < 1300; ++seed) {
    const soak::Shot shot = soak::MakeShot(seed);
    const soak::Outcome outcome = soak::Play(shot, 1.0 / 60);
    EXPECT_EQ(outcome.problem, "") << "seed " << seed << " (" << soak::Name(shot.kind) << ")";
    played += outcome.steps > 0;
  }
  EXPECT_GT(played, 250);  // the slice is made of shots that really move balls
}

}  // namespace
}  // namespace engine::physics
