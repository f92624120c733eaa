// Balls that touch before the shot: frozen combinations, a ball wedged between two, a ball on
// the rail, and a cue ball whose spin keeps pressing it into a ball that cannot move.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/simulation.h"

namespace engine::physics {
namespace {

constexpr double R = kBallRadius;

double Speed(const Simulation& sim, int n) {
  const Vec3 v = sim.State(n).velocity;
  return std::sqrt(v.x * v.x + v.z * v.z);
}

void UntilFirstContact(Simulation& sim) {
  while (sim.Events().empty()) sim.Advance(1e-4);
}

TEST(PhysicsContacts, AFrozenCombinationPassesThePushThrough) {
  Simulation sim;
  sim.Place(1, 0, 0);
  sim.Place(2, 0, 2 * R);  // frozen to 1, straight on
  sim.Place(0, 0, -2 * R - 0.001);
  const double v = 3 * kMetre;
  sim.Strike({{0, 0, 1}, v, 0, 0});
  UntilFirstContact(sim);
  sim.Advance(1e-6);
  // The push runs through as through a row of balls in a cradle: the far ball takes it.
  EXPECT_GT(Speed(sim, 2), 0.9 * v);
  EXPECT_LT(Speed(sim, 1), 0.1 * v);
  EXPECT_LT(Speed(sim, 0), 0.1 * v);
}

TEST(PhysicsContacts, BallsStruckAtOnceShareThePushEvenly) {
  // The apex of a rack, struck dead on, against the two balls behind it.
  Simulation sim;
  sim.Place(1, 0, 0);
  const double row = 2 * R * std::sqrt(3.0) / 2;
  sim.Place(2, -R, row);
  sim.Place(3, R, row);
  sim.Place(0, 0, -2 * R - 0.001);
  sim.Strike({{0, 0, 1}, 6 * kMetre, 0, 0});
  UntilFirstContact(sim);
  sim.Advance(1e-6);
  const Vec3 left = sim.State(2).velocity, right = sim.State(3).velocity;
  EXPECT_GT(right.z, 0.3 * 6 * kMetre);
  EXPECT_NEAR(left.z, right.z, 1e-9 * right.z);
  EXPECT_NEAR(left.x, -right.x, 1e-9 * right.z);
  EXPECT_NEAR(sim.State(1).velocity.x, 0, 1e-9 * right.z);
}

TEST(PhysicsContacts, ABallFrozenToTheRailComesOffItAndStaysOutOfTheCushion) {
  for (double cut : {0.0, 0.5, 1.2}) {  // radians off straight into the rail
    Simulation sim;
    const double x = -sim.Table().ContactLimitX();
    sim.Place(1, x, 0 + 30);
    sim.Place(0, x + 20 * std::cos(cut), 30 - 20 * std::sin(cut));
    sim.Strike({{-std::cos(cut), 0, std::sin(cut)}, 5 * kMetre, 0.3, -0.3});
    const double energy = sim.Energy();
    while (!sim.AtRest()) {
      sim.Advance(1.0 / 120);
      ASSERT_LE(sim.Energy(), energy * (1 + 1e-12));
      for (int n : {0, 1}) {
        if (sim.OnTable(n)) {
          ASSERT_GE(sim.State(n).position.x, x - 1e-6) << cut;
        }
      }
    }
    EXPECT_LT(sim.Steps(), 2000) << cut;
  }
}

TEST(PhysicsContacts, FollowIntoABallPinnedAgainstTheRailEndsWithoutEndlessContacts) {
  // The cue ball stops dead on contact and its topspin keeps driving it into the object ball,
  // which has nowhere to go: the contact lasts until the spin is worn off.
  Simulation sim;
  const double z = sim.Table().ContactLimitZ();
  sim.Place(1, 0, z);
  sim.Place(0, 0, z - 2 * R - 0.001);
  sim.Strike({{0, 0, 1}, 4 * kMetre, 0, 0.6});
  sim.Advance(60);
  ASSERT_TRUE(sim.AtRest());
  EXPECT_LT(sim.Steps(), 5000);
  const Vec3 gap = sim.State(1).position - sim.State(0).position;
  EXPECT_GE(std::sqrt(gap.x * gap.x + gap.z * gap.z), 2 * R - 1e-6);
  EXPECT_LE(sim.State(1).position.z, z + 1e-6);
}

TEST(PhysicsContacts, BallsRestingTogetherStayPutWhenAnotherBallMoves) {
  Simulation sim;
  sim.Place(1, 10, 10);
  sim.Place(2, 10 + 2 * R, 10);
  sim.Place(0, -30, -60);
  sim.Strike({{0, 0, 1}, 1 * kMetre, 0, 0});
  sim.Advance(30);
  ASSERT_TRUE(sim.AtRest());
  for (const Event& e : sim.Events()) EXPECT_NE(e.a, 1);
  EXPECT_EQ(sim.State(1).position, (Vec3{10, R, 10}));
  EXPECT_EQ(sim.State(2).position, (Vec3{10 + 2 * R, R, 10}));
}

}  // namespace
}  // namespace engine::physics
