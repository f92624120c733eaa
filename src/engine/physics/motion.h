#pragma once
// How one ball moves on the cloth between two events: sliding, rolling, spinning in place or
// standing. Each motion has a constant acceleration, so the centre follows a parabola and the
// next change of motion comes at a time known in advance.

#include "engine/physics/roots.h"
#include "engine/physics/vec.h"

namespace engine::physics {

enum class Motion { kStill, kSpinning, kSliding, kRolling };

// Where a ball is and how it moves at one instant; spin is the angular velocity in rad/s.
struct BallState {
  Vec3 position, velocity, spin;
};

// One motion of one ball, valid from `start` until `end` (seconds on the shot's clock).
struct Segment {
  double start = 0;
  double end = kNever;  // when the motion changes by itself
  Motion motion = Motion::kStill;
  BallState state;    // at start
  Vec3 acceleration;  // of the centre, in the plane of the cloth
  Vec3 spin_rate;     // of the spin about horizontal axes while sliding
  // Bounds of the centre's path over the whole segment.
  double min_x = 0, max_x = 0, min_z = 0, max_z = 0;

  bool Moving() const { return motion == Motion::kSliding || motion == Motion::kRolling; }
};

// The slip of the contact point on the cloth.
Vec3 SlipOnCloth(const BallState& state);

// The motion that a state on the cloth starts at time t. A slip too small to matter is settled
// into rolling, as the cloth would settle it.
Segment BeginSegment(const BallState& state, double t);
BallState StateAt(const Segment& segment, double t);
// The segment that follows when `segment` ends by itself.
Segment NextSegment(const Segment& segment);

// Kinetic energy per unit mass, spin included.
double Energy(const BallState& state);

}  // namespace engine::physics
