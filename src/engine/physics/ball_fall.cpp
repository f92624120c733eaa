#include "engine/physics/ball_fall.h"

#include <cmath>

#include "engine/physics/constants.h"

namespace engine::physics {
namespace {

// A bounce slower than this (units a second, a lift of a twentieth of a unit) ends the fall.
constexpr double kSettle = 10;
constexpr int kMostBounces = 40;

// When the flight from `s` next meets the bottom or the wall.
double NextContact(const Fall& f) {
  const BallState& s = f.state;
  // y0 + vy t - g t^2 / 2 = bottom, the later root.
  const double drop = s.position.y - f.bottom;
  const double disc = s.velocity.y * s.velocity.y + 2 * kGravity * (drop > 0 ? drop : 0);
  double t = (s.velocity.y + std::sqrt(disc)) / kGravity;
  if (f.wall > 0) {
    // |d + v t| = wall, where the ball moves outward.
    const Vec3 d = Flat(s.position - f.cup), v = Flat(s.velocity);
    const double a = Dot(v, v), b = Dot(d, v), c = Dot(d, d) - f.wall * f.wall;
    if (a > 0) {
      const double root = (-b + std::sqrt(b * b > a * c ? b * b - a * c : 0)) / a;
      if (root >= 0 && root < t) t = root;
    }
  }
  return f.start + (t > 0 ? t : 0);
}

// Friction at a bounce takes off up to `rub` of the sliding velocity `along`.
Vec3 Rubbed(Vec3 along, double rub) {
  const double speed = Length(along);
  if (speed <= rub) return {};
  return along * (1 - rub / speed);
}

}  // namespace

Fall BeginFall(const BallState& state, double t, Vec3 cup, double wall, double bottom) {
  Fall f;
  f.start = t;
  f.state = state;
  f.cup = cup;
  f.wall = wall;
  f.bottom = bottom;
  f.end = NextContact(f);
  return f;
}

BallState FallStateAt(const Fall& f, double t) {
  double tau = t - f.start;
  if (tau < 0) tau = 0;
  if (!f.Settled() && tau > f.end - f.start) tau = f.end - f.start;
  if (f.Settled()) return f.state;
  BallState out = f.state;
  const Vec3 g{0, -kGravity, 0};
  out.position += (f.state.velocity + g * (0.5 * tau)) * tau;
  out.velocity += g * tau;
  return out;
}

Fall NextFall(const Fall& f, const FloorSurface& floor) {
  Fall next = f;
  next.state = FallStateAt(f, f.end);
  next.start = f.end;
  next.bounces = f.bounces + 1;
  Vec3& v = next.state.velocity;
  const bool on_bottom = next.state.position.y <= f.bottom + 1e-9;
  if (on_bottom) {
    next.state.position.y = f.bottom;
    const double hit = v.y < 0 ? -v.y : 0;
    const Vec3 across = Rubbed(Flat(v), floor.b * (1 + floor.a) * hit);
    v = {across.x, floor.a * hit, across.z};
  } else {
    const Vec3 out = Unit(Flat(next.state.position - f.cup));
    const double hit = Dot(v, out);
    const Vec3 along = v - out * hit;
    const Vec3 rubbed =
        Rubbed(Vec3{along.x, 0, along.z}, floor.b * (1 + floor.a) * (hit > 0 ? hit : 0));
    v = Vec3{rubbed.x, along.y, rubbed.z} - out * (floor.a * (hit > 0 ? hit : 0));
  }
  if ((on_bottom && v.y < kSettle) || next.bounces >= kMostBounces) {
    next.state.position.y = f.bottom;
    next.state.velocity = {};
    next.state.spin = {};
    next.end = kNever;
    return next;
  }
  next.end = NextContact(next);
  return next;
}

}  // namespace engine::physics
