// The stroke: cue force to speed, the spin of an off-centre hit, squirt, and refused strokes.

#include "engine/physics/stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/simulation.h"

namespace engine::physics {
namespace {

constexpr double kWeakestCue = 913077;  // "cue_1" at its first level
constexpr double kStrongestCue = 1.9e6;

TEST(PhysicsStroke, CueForceGivesABreakAHardBreakAndASoftRoll) {
  EXPECT_NEAR(*SpeedOfForce(kWeakestCue) / kMetre, 7, 0.2);
  EXPECT_NEAR(*SpeedOfForce(kStrongestCue) / kMetre, 11, 0.3);
  double previous = 0;
  for (double share = 0.01; share <= 1.0001; share += 0.01) {
    const double speed = *SpeedOfForce(share * kStrongestCue);
    EXPECT_GT(speed, previous) << share;
    previous = speed;
  }
  // A twentieth of the weakest cue's stroke rolls the ball a few diameters.
  Simulation sim;
  sim.Place(0, 0, -90);
  sim.Strike({{0, 0, 1}, *SpeedOfForce(0.05 * kWeakestCue), 0, 0});
  sim.Advance(60);
  ASSERT_TRUE(sim.AtRest());
  const double diameters = (sim.State(0).position.z + 90) / (2 * kBallRadius);
  EXPECT_GE(diameters, 3);
  EXPECT_LE(diameters, 6);
}

TEST(PhysicsStroke, AForceThatIsNotFiniteOrOutOfRangeHasNoSpeed) {
  for (double force : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), -1.0, 2 * kMaxForce}) {
    EXPECT_FALSE(SpeedOfForce(force).has_value()) << force;
  }
  EXPECT_EQ(*SpeedOfForce(0), 0);
}

TEST(PhysicsStroke, TheWeakestCueStillDrawsAndFollows) {
  // The weakest cue reaches 0.0915 x 3.5 = 0.32 radii off centre.
  for (double top : {0.32, -0.32}) {
    Simulation sim;
    sim.Place(1, 0, 0);
    sim.Place(0, 0, -20);
    sim.Strike({{0, 0, 1}, *SpeedOfForce(0.4 * kWeakestCue), 0, top});
    while (sim.Events().empty()) sim.Advance(1e-3);
    const double at_contact = sim.State(0).position.z;
    sim.Advance(0.6);
    const double travelled = sim.State(0).position.z - at_contact;
    // Three diameters or more either way.
    if (top > 0) {
      EXPECT_GT(travelled, 15);
    } else {
      EXPECT_LT(travelled, -15);
    }
  }
}

TEST(PhysicsStroke, AnOffCentreHitSpinsTheBallAndSquirtsItAwayFromTheSide) {
  const Vec3 at{0, kBallRadius, 0};
  const double v = 3 * kMetre;
  const BallState follow = Struck({{0, 0, 1}, v, 0, 0.4}, at);
  EXPECT_NEAR(follow.spin.x * kBallRadius, v, 1e-9);  // 0.4 above centre: rolls at once
  EXPECT_NEAR(follow.velocity.z, v, 1e-9);

  const BallState right = Struck({{0, 0, 1}, v, 0.5, 0}, at);
  EXPECT_GT(right.spin.y, 0);  // seen from above, turning anticlockwise
  // Right of centre pushes the ball off to the left of the stroke (+x, looking along +z).
  const double squirt = std::atan2(right.velocity.x, right.velocity.z) * 180 / 3.14159265358979;
  EXPECT_GT(squirt, 1);
  EXPECT_LT(squirt, 3);
  EXPECT_NEAR(Length(right.velocity), v, 1e-9);
}

TEST(PhysicsStroke, OffsetsBeyondTheRangeAreBroughtBackAndOffTheBallRefused) {
  const Vec3 at{0, kBallRadius, 0};
  const BallState far = Struck({{1, 0, 0}, 100, 0, 0.9}, at);
  const BallState edge = Struck({{1, 0, 0}, 100, 0, kMaxOffset}, at);
  EXPECT_EQ(far.spin, edge.spin);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Stroke stroke;
    StrokeError error;
  };
  for (const Case& c : {Case{{{nan, 0, 1}, 100, 0, 0}, StrokeError::kNotFinite},
                        Case{{{0, 0, 1}, inf, 0, 0}, StrokeError::kNotFinite},
                        Case{{{0, 0, 1}, 100, nan, 0}, StrokeError::kNotFinite},
                        Case{{{0, 0, 1}, 100, 0, -inf}, StrokeError::kNotFinite},
                        Case{{{0, 5, 0}, 100, 0, 0}, StrokeError::kNoDirection},
                        Case{{{0, 0, 1}, -1, 0, 0}, StrokeError::kSpeedOutOfRange},
                        Case{{{0, 0, 1}, 2 * kMaxStrokeSpeed, 0, 0}, StrokeError::kSpeedOutOfRange},
                        Case{{{0, 0, 1}, 100, 0.8, 0.6}, StrokeError::kOffBall},
                        Case{{{0, 0, 1}, 100, 0.5, 0.5}, StrokeError::kNone}}) {
    EXPECT_EQ(Check(c.stroke), c.error);
  }
}

}  // namespace
}  // namespace engine::physics
