#pragma once
// The three settings the game hands each ball, and what the physics makes of them. The numbers
// are the game's; their meaning is this:
//
// - BallBody (a, b, c), the ball's surface against another ball. Friction between two balls
//   falls with the speed at which their surfaces slip: mu = a + b f(s), where f falls from 1 at
//   rest like exp(-1.088 s) for s in metres a second (0.11 at a slow touch, about 0.05 at 1 m/s,
//   toward a at a hard slip). c is the ball's liveliness: restitution is 1 - 0.06 / c, so 1.2
//   (normal play) gives 0.95, 1.5 (the break) 0.96 and no c reaches 1.
// - BlockingSurface (a, b), the ball against a cushion: a is the friction between ball and
//   rubber, b the rubber's liveliness, with restitution 1 - 0.18 / b (0.85 at 1.2).
// - FloorSurface (a, b), what a ball lands on once it has dropped into a pocket or off the
//   table: a is its restitution, b its friction.
//
// A pair of balls uses the mean of their two bodies.

namespace engine::physics {

struct BallBody {
  double a = 0.01, b = 0.1, c = 1.2;
};
struct BlockingSurface {
  double a = 0.3, b = 1.2;
};
struct FloorSurface {
  double a = 0.4, b = 0.15;
};

struct BallSettings {
  BallBody body;
  BlockingSurface cushion;
  FloorSurface floor;
};

// Finite, frictions 0 to 1, liveliness above 0.
bool IsValid(const BallBody& body);
bool IsValid(const BlockingSurface& surface);
bool IsValid(const FloorSurface& floor);

double BallRestitution(const BallBody& one, const BallBody& other);
// slip: how fast the two surfaces slide past each other at the contact, table units a second.
double BallFriction(const BallBody& one, const BallBody& other, double slip);
double CushionRestitution(const BlockingSurface& surface);

}  // namespace engine::physics
