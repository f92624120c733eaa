// The simulation as its callers use it: placing balls, striking, advancing, the events and the
// settings of each ball.

#include "engine/physics/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

constexpr double R = kBallRadius;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(PhysicsSimulation, PlacingRefusesOverlapsAndSpotsOffTheCloth) {
  Simulation sim;
  ASSERT_EQ(sim.Place(1, 0, 0), PlaceError::kNone);
  EXPECT_EQ(sim.Place(2, 2 * R, 0), PlaceError::kNone);  // touching is fine
  EXPECT_EQ(sim.Place(3, 0, 2 * R - 0.01), PlaceError::kOnBall);
  EXPECT_EQ(sim.Place(3, 60, 0), PlaceError::kOffCloth);
  EXPECT_EQ(sim.Place(3, -49, 50), PlaceError::kOffCloth);
  EXPECT_EQ(sim.Place(3, kNan, 0), PlaceError::kNotFinite);
  EXPECT_EQ(sim.Place(16, 0, 50), PlaceError::kNoSuchBall);
  EXPECT_EQ(sim.Place(-1, 0, 50), PlaceError::kNoSuchBall);
  EXPECT_FALSE(sim.OnTable(3));
  // A ball can be moved onto its own spot, or away from it.
  EXPECT_EQ(sim.Place(1, 0, 0.5), PlaceError::kNone);
  // Place takes only x and z, and the centre's height comes out as R. Ball 2 at (2R, 0) does not
  // block the move: the new distance is the root of 4R² + 0.25, just over 2R.
  EXPECT_EQ(sim.State(1).position, (Vec3{0, R, 0.5}));
}

TEST(PhysicsSimulation, StrokesAreRefusedWithoutACueBallOrWhileBallsMove) {
  Simulation sim;
  sim.Place(1, 0, 0);
  EXPECT_EQ(sim.Strike({{0, 0, 1}, 100, 0, 0}), StrokeError::kNoCueBall);
  sim.Place(0, 0, -50);
  // With the cue ball placed, the NaN speed is the one thing wrong. The refusal must leave the
  // simulation at rest, or the valid stroke below would get kBallsMoving.
  EXPECT_EQ(sim.Strike({{0, 0, 1}, kNan, 0, 0}), StrokeError::kNotFinite);
  EXPECT_TRUE(sim.AtRest());
  ASSERT_EQ(sim.Strike({{0, 0, 1}, 100, 0, 0}), StrokeError::kNone);
  EXPECT_FALSE(sim.AtRest());
  EXPECT_EQ(sim.Strike({{0, 0, 1}, 100, 0, 0}), StrokeError::kBallsMoving);
  EXPECT_EQ(sim.Place(2, 20, 20), PlaceError::kBallsMoving);
}

TEST(PhysicsSimulation, AShotReportsItsContactsInOrderAndComesToRest) {
  Simulation sim;
  sim.Place(0, 0, -60);
  sim.Place(3, 0, 0);
  sim.Strike({{0, 0, 1}, 2 * kMetre, 0, 0});
  sim.Advance(0.5);
  ASSERT_FALSE(sim.Events().empty());
  // Kept as a copy, because first.t is still needed after Advance(30) has added to the events.
  const Event first = sim.Events()[0];
  EXPECT_EQ(first.kind, Event::Kind::kBall);
  EXPECT_EQ(first.a, 0);
  EXPECT_EQ(first.b, 3);
  EXPECT_GT(first.t, 0.2);
  EXPECT_LT(first.t, 0.5);
  EXPECT_GT(first.speed, kMetre);
  sim.Advance(30);
  ASSERT_TRUE(sim.AtRest());
  // The object ball ran to the foot cushion, rail 4, and the events came in time order.
  bool foot = false;
  for (std::size_t i = 1; i < sim.Events().size(); ++i) {
    EXPECT_GE(sim.Events()[i].t, sim.Events()[i - 1].t);
    const Event& e = sim.Events()[i];
    foot = foot || (e.kind == Event::Kind::kCushion && e.a == 3 && e.b == 4);
  }
  EXPECT_TRUE(foot);
  EXPECT_GT(sim.RestTime(), first.t);
  EXPECT_LE(sim.RestTime(), sim.Time());
  for (int n : {0, 3}) {
    EXPECT_EQ(sim.MotionOf(n), Motion::kStill);
    EXPECT_EQ(sim.State(n).velocity, Vec3{});
  }
  EXPECT_EQ(sim.Energy(), 0);
  // Nothing moves once at rest, and a new stroke starts the clock again.
  const Vec3 rested = sim.State(3).position;
  sim.Advance(5);
  EXPECT_EQ(sim.State(3).position, rested);
  sim.Strike({{0, 0, 1}, 1, 0, 0});
  EXPECT_EQ(sim.Time(), 0);
  EXPECT_TRUE(sim.Events().empty());
}

TEST(PhysicsSimulation, APottedBallLeavesTheTableWithItsPocket) {
  Simulation sim;
  ASSERT_EQ(sim.Place(7, -40, 85), PlaceError::kNone);
  // Straight on the line from the object ball to pocket 3's hole.
  const Vec3 hole = sim.Table().pockets[2].hole;
  const Vec3 line = Unit(Flat(hole - Vec3{-40, 0, 85}));
  // The cue ball's centre at the moment of contact: two radii behind ball 7 on the line to the
  // hole, so the push runs along that line. The cue ball starts 20 further back.
  const Vec3 ghost = Vec3{-40, R, 85} - line * (2 * R);
  ASSERT_EQ(sim.Place(0, ghost.x - line.x * 20, ghost.z - line.z * 20), PlaceError::kNone);
  sim.Strike({line, 3 * kMetre, 0, 0});
  sim.Advance(10);
  bool potted = false;
  for (const Event& e : sim.Events()) {
    // Pocket numbers in events start at 1, so pockets[2] is reported as 3.
    potted = potted || (e.kind == Event::Kind::kPocket && e.a == 7 && e.b == 3);
  }
  EXPECT_TRUE(potted);
  EXPECT_FALSE(sim.OnTable(7));
}

TEST(PhysicsSimulation, TheBreakBodyIsLivelierButNeverGivesEnergy) {
  auto object_speed = [](const BallBody& body) {
    Simulation sim;
    for (int n = 0; n < 2; ++n) sim.SetBody(n, body);
    sim.Place(1, 0, 0);
    sim.Place(0, 0, -5.001);
    sim.Strike({{0, 0, 1}, 5 * kMetre, 0, 0});
    while (sim.Events().empty()) sim.Advance(1e-4);
    // Read within one step of 1e-4 s after the contact, before the cloth can change it much, and
    // given as a share of the cue ball's speed.
    return sim.State(1).velocity.z / (5 * kMetre);
  };
  const double normal = object_speed({0.01, 0.1, 1.2});
  const double breaking = object_speed({0.01, 0.1, 1.5});
  // In a head-on hit between equal balls the struck one leaves with (1 + e) / 2 of the speed,
  // where e is the restitution. At 0.95 that is 0.975.
  EXPECT_NEAR(normal, (1 + 0.95) / 2, 1e-3);
  EXPECT_GT(breaking, normal);
  // A share of 1.0 is a full handover, e = 1. Even a factor of a million must not go beyond it.
  EXPECT_LE(object_speed({0.01, 0.1, 1e6}), 1.0);
}

TEST(PhysicsSimulation, SettingsThatAreNotValidAreRefused) {
  Simulation sim;
  EXPECT_TRUE(sim.SetBody(3, {0.01, 0.1, 1.4}));
  // Apart from the one for ball 16, each refused call differs from an accepted one in a single
  // value, which pins the refusal on that value.
  EXPECT_FALSE(sim.SetBody(3, {kNan, 0.1, 1.4}));
  EXPECT_FALSE(sim.SetBody(3, {0.01, 0.1, 0}));
  EXPECT_FALSE(sim.SetBody(16, {}));
  EXPECT_TRUE(sim.SetCushion(3, {0.3, 1.2}));
  EXPECT_FALSE(sim.SetCushion(3, {-0.1, 1.2}));
  EXPECT_TRUE(sim.SetFloor(3, {0.4, 0.15}));
  EXPECT_FALSE(sim.SetFloor(3, {0.4, 2}));
}

}  // namespace
}  // namespace engine::physics
