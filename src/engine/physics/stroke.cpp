#include "engine/physics/stroke.h"

#include <cmath>

#include "engine/physics/constants.h"

namespace engine::physics {
namespace {

// The cue's tip and ferrule against the ball's mass: a light-ended cue squirts about 2 degrees
// at half a radius of side.
constexpr double kBallToEndMass = 25;

// speed = top * x / (1 + x^4)^(1/4) for x = force / knee: straight for soft strokes, and no cue
// drives the ball past `top`.
constexpr double kTopSpeed = 11.96 * kMetre;
constexpr double kKneeForce = 1.5127e6;

}  // namespace

StrokeError Check(const Stroke& s) {
  if (!std::isfinite(s.direction.x) || !std::isfinite(s.direction.z) || !std::isfinite(s.speed) ||
      !std::isfinite(s.side) || !std::isfinite(s.top)) {
    return StrokeError::kNotFinite;
  }
  const double length = std::sqrt(s.direction.x * s.direction.x + s.direction.z * s.direction.z);
  if (!(length > 1e-12) || !std::isfinite(length)) return StrokeError::kNoDirection;
  if (s.speed < 0 || s.speed > kMaxStrokeSpeed) return StrokeError::kSpeedOutOfRange;
  if (s.side * s.side + s.top * s.top >= 1) return StrokeError::kOffBall;
  return StrokeError::kNone;
}

BallState Struck(const Stroke& stroke, Vec3 position) {
  const Vec3 cue = Unit(Flat(stroke.direction));
  double side = stroke.side, top = stroke.top;
  const double offset2 = side * side + top * top;
  if (offset2 > kMaxOffset * kMaxOffset) {
    const double scale = kMaxOffset / std::sqrt(offset2);
    side *= scale;
    top *= scale;
  }
  const Vec3 up{0, 1, 0};
  const Vec3 right = Cross(cue, up);
  // Squirt: the tip pushes the ball a little sideways, away from the side it strikes.
  const double across = 1 - side * side;
  const double squirt = 2.5 * side * std::sqrt(across) / (1 + kBallToEndMass + 2.5 * across);
  const Vec3 leave = Unit(cue - right * squirt);

  BallState state;
  state.position = position;
  state.velocity = leave * stroke.speed;
  // The cue's impulse along `cue`, through the point `side` right and `top` above the centre.
  const double spin = 2.5 * stroke.speed / kBallRadius;
  state.spin = (up * side + Cross(up, cue) * top) * spin;
  return state;
}

std::optional<double> SpeedOfForce(double force) {
  if (!std::isfinite(force) || force < 0 || force > kMaxForce) return std::nullopt;
  const double x = force / kKneeForce;
  const double x2 = x * x;
  return kTopSpeed * x / std::sqrt(std::sqrt(1 + x2 * x2));
}

}  // namespace engine::physics
