#pragma once
// A ball that has left the cloth: dropped through a pocket's hole into the cup below, or off the
// table to the floor. It flies, bounces off the cup's wall and the bottom with the ball's floor
// setting, and settles. Nothing on the table feels it any more; this is for drawing it.

#include "engine/physics/materials.h"
#include "engine/physics/motion.h"

namespace engine::physics {

struct Fall {
  double start = 0;   // seconds on the shot's clock
  double end = 0;     // the next bounce, or kNever once settled
  BallState state;    // at start
  Vec3 cup;           // the centre of the cup, on the cloth's plane
  double wall = 0;    // how far from the cup's centre the ball's centre can go; 0 for no wall
  double bottom = 0;  // the height of the ball's centre when it lies on the bottom
  int bounces = 0;

  bool Settled() const { return end >= kNever; }
};

constexpr double kPocketDepth = 6;     // units from the cloth down to the bottom of a cup
constexpr double kTableHeight = 65.6;  // units from the floor up to the cloth (75 cm)

Fall BeginFall(const BallState& state, double t, Vec3 cup, double wall, double bottom);
BallState FallStateAt(const Fall& fall, double t);
// The fall after its bounce at fall.end.
Fall NextFall(const Fall& fall, const FloorSurface& floor);

}  // namespace engine::physics
