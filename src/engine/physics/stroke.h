#pragma once
// The cue's stroke: how fast and where the cue ball is struck, and what that leaves it with.

#include <optional>

#include "engine/physics/motion.h"
#include "engine/physics/table_geometry.h"

namespace engine::physics {

// Ball 0 leaves toward `direction` (in the plane of the cloth; any length above 0) at `speed`
// (table units a second), struck `side` ball radii right of its centre and `top` radii above it.
// Offsets beyond kMaxOffset are brought back to that distance from the centre.
struct Stroke {
  Vec3 direction{0, 0, 1};
  double speed = 0;
  double side = 0;
  double top = 0;
};

constexpr double kMaxStrokeSpeed = 16 * kMetre;
constexpr double kMaxOffset = 0.6;  // radii: the whole range the spin picker offers, no miscue
constexpr double kMaxForce = 1e7;   // cue forces of the game stay below 2.3 million

enum class StrokeError {
  kNone,
  kNotFinite,    // a direction, speed or offset that is not a finite number
  kNoDirection,  // a direction of length 0
  kSpeedOutOfRange,
  kOffBall,  // an offset a radius or more from the centre misses the ball
  kNoCueBall,
  kBallsMoving,
};

StrokeError Check(const Stroke& stroke);

// What the stroke leaves the cue ball with: its velocity, squirted a little away from the side
// of the offset, and the spin of the off-centre hit. The stroke must pass Check.
BallState Struck(const Stroke& stroke, Vec3 position);

// The cue ball's speed (table units a second) for a cue force as the game counts it. Nearly
// proportional for soft strokes, easing off toward 12 m/s: the weakest cue's full stroke
// (force 913077) gives 7 m/s, the strongest (1.9 million) 11 m/s, and a twentieth of the
// weakest 0.36 m/s. Empty for a force that is not finite, below 0 or above kMaxForce.
std::optional<double> SpeedOfForce(double force);

}  // namespace engine::physics
