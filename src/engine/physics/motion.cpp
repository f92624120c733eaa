/*
 * Turns a ball's state on the cloth into a stretch of motion with constant acceleration, evaluates
 * that stretch at a given time and chains it to the next. BeginSegment sorts a state into sliding,
 * rolling, spinning or still by its slip, then its speed, then its vertical spin. StateAt reads a
 * segment back, and NextSegment takes the state at the end, clears what rounding left and feeds it
 * to BeginSegment again. Nothing is kept between calls.
 */
#include "engine/physics/motion.h"

#include <cmath>

#include "engine/physics/constants.h"

namespace engine::physics {
namespace {

constexpr double R = kBallRadius;

// Spin about the vertical, worn down by the contact patch at a constant rate.
double VerticalSpinAt(double spin0, double tau) {
  // Vertical spin can run out before the segment does; it then stays at 0 instead of reversing.
  const double left = std::fabs(spin0) - kSpinDecay * tau;
  if (left <= 0) return 0;
  return spin0 > 0 ? left : -left;
}

// Spin about the horizontal axes that rolls without slip at velocity v.
Vec3 RollingSpin(Vec3 v, double spin_y) {
  return {v.z / R, spin_y, -v.x / R};
}

void Bound(Segment& s) {
  const Vec3 p = s.state.position, v = s.state.velocity, a = s.acceleration;
  const double span = s.end - s.start;
  auto range = [span](double x0, double v0, double a0, double& lo, double& hi) {
    lo = hi = x0;
    auto take = [&](double tau) {
      const double x = x0 + (v0 + 0.5 * a0 * tau) * tau;
      if (x < lo) lo = x;
      if (x > hi) hi = x;
    };
    take(span);
    if (a0 != 0) {
      // The path can reach further out than its ends: from x0 = 0 with v0 = 1 and a0 = -1 over a
      // span of 2 it comes back to 0, but touches 0.5 at tau = 1.
      const double turn = -v0 / a0;
      if (turn > 0 && turn < span) take(turn);
    }
  };
  if (!s.Moving()) {
    s.min_x = s.max_x = p.x;
    s.min_z = s.max_z = p.z;
    return;
  }
  range(p.x, v.x, a.x, s.min_x, s.max_x);
  range(p.z, v.z, a.z, s.min_z, s.max_z);
}

}  // namespace

Vec3 SlipOnCloth(const BallState& state) {
  const Vec3 v = state.velocity, w = state.spin;
  return {v.x + R * w.z, 0, v.z - R * w.x};
}

Segment BeginSegment(const BallState& state, double t) {
  Segment s;
  s.start = t;
  s.state = state;
  s.state.position.y = R;
  s.state.velocity.y = 0;
  const Vec3 slip = SlipOnCloth(s.state);
  const double slip_speed = Length(slip);
  if (slip_speed > kRollSlip) {
    const Vec3 along = slip / slip_speed;
    const double mug = kSlideFriction * kGravity;
    s.motion = Motion::kSliding;
    s.acceleration = along * -mug;
    s.spin_rate = Vec3{along.z, 0, -along.x} * (mug * R / kInertia);
    // Friction slows the centre and turns the ball together, so the slip shrinks at 7/2 of mug and
    // is gone after 2 slip / (7 mug) seconds.
    s.end = t + 2 * slip_speed / (7 * mug);
  } else {
    // What the cloth would leave of this velocity once the slip is gone.
    s.state.velocity = s.state.velocity - slip * (2.0 / 7.0);
    const Vec3 v = s.state.velocity;
    const double speed = Length(v);
    if (speed > kStopSpeed) {
      s.motion = Motion::kRolling;
      s.state.spin = RollingSpin(v, s.state.spin.y);
      s.acceleration = v * (-kRollFriction * kGravity / speed);
      s.end = t + speed / (kRollFriction * kGravity);
    } else {
      s.state.velocity = {};
      s.state.spin = {0, s.state.spin.y, 0};
      if (s.state.spin.y != 0) {
        s.motion = Motion::kSpinning;
        s.end = t + std::fabs(s.state.spin.y) / kSpinDecay;
      } else {
        s.motion = Motion::kStill;
      }
    }
  }
  Bound(s);
  return s;
}

BallState StateAt(const Segment& s, double t) {
  double tau = t - s.start;
  // Times outside the segment give the state at its nearer end, so rounding past the end cannot
  // make a slowing ball run backwards.
  if (tau < 0) tau = 0;
  if (tau > s.end - s.start) tau = s.end - s.start;
  BallState out = s.state;
  out.spin.y = VerticalSpinAt(s.state.spin.y, tau);
  switch (s.motion) {
    case Motion::kStill:
    case Motion::kSpinning:
      return out;
    case Motion::kSliding:
      out.position += (s.state.velocity + s.acceleration * (0.5 * tau)) * tau;
      out.velocity += s.acceleration * tau;
      out.spin.x += s.spin_rate.x * tau;
      out.spin.z += s.spin_rate.z * tau;
      return out;
    case Motion::kRolling:
      out.position += (s.state.velocity + s.acceleration * (0.5 * tau)) * tau;
      out.velocity += s.acceleration * tau;
      out.spin = RollingSpin(out.velocity, out.spin.y);
      return out;
  }
  return out;
}

Segment NextSegment(const Segment& s) {
  BallState at_end = StateAt(s, s.end);
  switch (s.motion) {
    case Motion::kSliding: {
      // The slip has just run out: settle what rounding left of it.
      const Vec3 slip = SlipOnCloth(at_end);
      // Velocity and spin are made to agree, so BeginSegment finds next to no slip and goes on to
      // rolling rather than to another short slide.
      at_end.velocity = at_end.velocity - slip * (2.0 / 7.0);
      at_end.spin = RollingSpin(at_end.velocity, at_end.spin.y);
      break;
    }
    case Motion::kRolling:
      // Vertical spin may outlast the roll; if any is left, the ball goes on to spin in place.
      at_end.velocity = {};
      at_end.spin = {0, at_end.spin.y, 0};
      break;
    case Motion::kSpinning:
      at_end.spin = {};
      break;
    case Motion::kStill:
      return s;
  }
  return BeginSegment(at_end, s.end);
}

double Energy(const BallState& state) {
  return 0.5 * (Dot(state.velocity, state.velocity) + kInertia * Dot(state.spin, state.spin));
}

}  // namespace engine::physics
