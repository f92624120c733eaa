#pragma once
// A contact at one instant: two balls, or a ball and a cushion nose or a jaw's point, and the
// balls' states at that instant.

#include <array>
#include <cstddef>

#include "engine/physics/materials.h"
#include "engine/physics/motion.h"
#include "engine/physics/simulation.h"

namespace engine::physics {

struct Contact {
  enum class Kind { kBall, kCushion, kPoint };
  Kind kind = Kind::kBall;
  int a = 0;    // a ball
  int b = 0;    // the other ball, or the index of the cushion or point
  Vec3 normal;  // flat, unit: from a to b for two balls, else from the obstacle toward a
};

struct InstantBalls {
  std::array<BallState, kBallCount> states;
  std::array<BallSettings, kBallCount> settings;

  BallState& operator[](int ball) { return states[static_cast<std::size_t>(ball)]; }
  const BallState& operator[](int ball) const { return states[static_cast<std::size_t>(ball)]; }
  const BallSettings& Settings(int ball) const { return settings[static_cast<std::size_t>(ball)]; }
};

// How fast the contact closes (below 0) or opens, units a second.
inline double Rate(const Contact& c, const InstantBalls& balls) {
  const Vec3 va = balls[c.a].velocity;
  if (c.kind != Contact::Kind::kBall) return Dot(va, c.normal);
  return Dot(balls[c.b].velocity - va, c.normal);
}

// How much a push of 1 (units a second given to each ball) changes the rate.
inline double Give(const Contact& c) {
  return c.kind == Contact::Kind::kBall ? 2 : 1;
}

inline void Push(const Contact& c, double push, InstantBalls& balls) {
  if (c.kind != Contact::Kind::kBall) {
    balls[c.a].velocity += c.normal * push;
    return;
  }
  balls[c.a].velocity -= c.normal * push;
  balls[c.b].velocity += c.normal * push;
}

// One bit for each ball of the contact.
inline unsigned Bits(const Contact& c) {
  const unsigned a = 1u << c.a;
  return c.kind == Contact::Kind::kBall ? a | (1u << c.b) : a;
}

}  // namespace engine::physics
