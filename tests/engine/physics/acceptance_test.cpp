// The behaviour a player knows from a real table, each row measured in table units and seconds
// with v the incoming speed.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/simulation.h"

namespace engine::physics {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStep = 1e-4;  // seconds between looks while waiting for a change

double FlatSpeed(Vec3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}
double Degrees(double radians) {
  return radians * 180 / kPi;
}

void AdvanceUntilContact(Simulation& sim) {
  const std::size_t seen = sim.Events().size();
  while (sim.Events().size() == seen && !sim.AtRest()) sim.Advance(kStep);
}

void AdvanceWhileSliding(Simulation& sim, int ball) {
  while (sim.MotionOf(ball) == Motion::kSliding) sim.Advance(kStep);
}

// A cue ball a hair short of an object ball at (0, 0), struck along +z so that the contact is at
// `cut` radians; it arrives without having picked up any roll.
Simulation StunInto(double cut, double speed, double top = 0) {
  Simulation sim;
  sim.Place(1, 0, 0);
  sim.Place(0, -5 * std::sin(cut), -5 * std::cos(cut) - 1e-3);
  sim.Strike({{0, 0, 1}, speed, 0, top});
  return sim;
}

TEST(PhysicsAcceptance, AStunnedBallReachesNaturalRollAtFiveSevenths) {
  for (double mps : {0.5, 1.0, 2.0}) {
    Simulation sim;
    sim.Place(0, 0, -95);
    sim.Strike({{0, 0, 1}, mps * kMetre, 0, 0});
    AdvanceWhileSliding(sim, 0);
    ASSERT_EQ(sim.MotionOf(0), Motion::kRolling);
    EXPECT_NEAR(FlatSpeed(sim.State(0).velocity) / (mps * kMetre), 5.0 / 7.0, 0.01 * 5 / 7)
        << mps << " m/s";
  }
}

TEST(PhysicsAcceptance, HeadOnStunSendsTheObjectBallOnAtNearlyTheFullSpeed) {
  for (double mps : {0.5, 2.0, 7.0}) {
    Simulation sim = StunInto(0, mps * kMetre);
    AdvanceUntilContact(sim);
    const double ratio = FlatSpeed(sim.State(1).velocity) / (mps * kMetre);
    EXPECT_GE(ratio, 0.96) << mps << " m/s";
    EXPECT_LE(ratio, 0.99) << mps << " m/s";
  }
}

TEST(PhysicsAcceptance, AStunAtAThirtyDegreeCutSeparatesTheBallsByNearlyARightAngle) {
  for (double mps : {0.5, 2.0, 5.0}) {
    Simulation sim = StunInto(kPi / 6, mps * kMetre);
    AdvanceUntilContact(sim);
    const Vec3 object = sim.State(1).velocity, cue = sim.State(0).velocity;
    const double apart = Degrees(std::acos(Dot(object, cue) / (Length(object) * Length(cue))));
    EXPECT_GE(apart, 81) << mps << " m/s";
    EXPECT_LE(apart, 89) << mps << " m/s";
  }
}

TEST(PhysicsAcceptance, ARollingHalfBallHitDeflectsTheCueBallByAboutThirtyDegrees) {
  for (double mps : {1.0, 3.0}) {
    Simulation sim;
    sim.Place(1, 0, 0);
    sim.Place(0, -2.5, -40);  // half of the object ball covered along the line of aim
    sim.Strike({{0, 0, 1}, mps * kMetre, 0, 0.4});  // 0.4 radii above centre rolls at once
    AdvanceUntilContact(sim);
    AdvanceWhileSliding(sim, 0);
    const Vec3 v = sim.State(0).velocity;
    const double deflection = Degrees(std::atan2(std::fabs(v.x), v.z));
    EXPECT_GE(deflection, 31) << mps << " m/s";
    EXPECT_LE(deflection, 35.5) << mps << " m/s";
  }
}

TEST(PhysicsAcceptance, HeadOnWithSpinAtTheRollRateTheCueBallSettlesToTwoSevenths) {
  const double v = 2 * kMetre;
  // 0.4 radii above or below centre spins the ball at exactly its roll rate.
  for (double top : {0.4, -0.4}) {
    Simulation sim = StunInto(0, v, top);
    AdvanceUntilContact(sim);
    AdvanceWhileSliding(sim, 0);
    EXPECT_NEAR(sim.State(0).velocity.z / v, top > 0 ? 2.0 / 7 : -2.0 / 7, 0.06) << top;
  }
}

TEST(PhysicsAcceptance, ThrowOfAStunShotIsGreatestWhenSlowAndFallsWithSpeed) {
  struct Row {
    double mps, degrees;
  };
  double previous = 90;
  for (const Row row : {Row{0.45, 5.2}, Row{1.3, 3.7}, Row{3.1, 2.7}}) {
    double greatest = 0;
    for (double cut = 1; cut < 80; cut += 0.5) {
      const double line = cut * kPi / 180;  // the line of centres, from +z toward +x
      Simulation sim = StunInto(line, row.mps * kMetre);
      AdvanceUntilContact(sim);
      const Vec3 object = sim.State(1).velocity;
      const double thrown = Degrees(line - std::atan2(object.x, object.z));
      if (thrown > greatest) greatest = thrown;
    }
    EXPECT_NEAR(greatest, row.degrees, 1.5) << row.mps << " m/s";
    EXPECT_LT(greatest, previous);
    previous = greatest;
  }
}

TEST(PhysicsAcceptance, ARollingBallSquareIntoACushionComesBackSlowerAndSlowerStillOnceRolling) {
  Simulation sim;
  sim.Place(0, 0, 80);
  sim.Strike({{0, 0, 1}, 1.5 * kMetre, 0, 0.4});
  double incoming = 0;
  while (sim.Events().empty()) {
    incoming = sim.State(0).velocity.z;
    sim.Advance(1e-5);
  }
  ASSERT_EQ(sim.Events()[0].kind, Event::Kind::kCushion);
  EXPECT_NEAR(incoming, 1.5 * kMetre, 0.02 * kMetre);
  const double leaving = -sim.State(0).velocity.z / incoming;
  EXPECT_GE(leaving, 0.70);
  EXPECT_LE(leaving, 0.95);
  AdvanceWhileSliding(sim, 0);
  const double rolling = -sim.State(0).velocity.z / incoming;
  EXPECT_GE(rolling, 0.45);
  EXPECT_LE(rolling, 0.62);
  EXPECT_LT(rolling, leaving);
}

TEST(PhysicsAcceptance, SideSpinSquareIntoACushionThrowsTheBallOffToTheSide) {
  const double v = 1.5 * kMetre;
  for (double side : {0.4, -0.4}) {  // R omega = v
    Simulation sim;
    sim.Place(0, 0, sim.Table().ContactLimitZ() - 1e-3);
    sim.Strike({{0, 0, 1}, v, side, 0});
    AdvanceUntilContact(sim);
    const Vec3 out = sim.State(0).velocity;
    const double deflection = Degrees(std::atan2(std::fabs(out.x), -out.z));
    EXPECT_GE(deflection, 11) << side;
    EXPECT_LE(deflection, 22) << side;
    // Running side: the ball goes off toward the side it was struck on, seen from the cushion.
    EXPECT_EQ(out.x<0, side> 0) << side;
  }
}

}  // namespace
}  // namespace engine::physics
