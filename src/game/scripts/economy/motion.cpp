/*
 * Plans a turn as up to four stretches of constant acceleration and reads angle and speed from
 * that plan. Start fixes the target and calls Plan once; Step then adds frame time and evaluates
 * the plan at the total elapsed time, so rounding does not build up from frame to frame.
 */
#include "game/scripts/economy/motion.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr double kTurn = 2 * WheelMotion::kPi;

// The time to cover `distance` from `speed` under `accel`, a root of
// speed t + accel t^2 / 2 = distance.
double TimeToCover(double distance, double speed, double accel) {
  if (accel == 0) return distance / speed;
  const double root = std::sqrt(std::max(speed * speed + 2 * accel * distance, 0.0));
  // Under braking this is the earlier root, the first arrival at the distance. From 0.5 rad/s at 5
  // rad/s^2, 2.475 rad gives a root of 5 and so 0.9 s.
  return (root - speed) / accel;
}

}  // namespace

void WheelMotion::Reduce() {
  if (turning_) return;
  angle_ = std::fmod(angle_, kTurn);
  // fmod keeps the sign of its first argument, so a negative angle needs one more turn.
  if (angle_ < 0) angle_ += kTurn;
}

void WheelMotion::Start(double target) {
  // Must come before Reduce, which does nothing while a turn runs.
  turning_ = false;
  Reduce();
  target_ = target;
  // From angle 4 to target 1 the gap of 3 rounds up to one turn, so the target becomes about 7.28.
  if (target_ < angle_) target_ += std::ceil((angle_ - target_) / kTurn) * kTurn;
  speed_ = kMinSpeed;
  elapsed_ = 0;
  turning_ = true;
  Plan();
}

void WheelMotion::Plan() {
  const double braking_point = target_ - kBrakingDistance;
  double angle = angle_;
  double speed = speed_;
  segments_ = {};

  // A start already within the braking distance skips the run-up and keeps the end speed
  // throughout: 6 rad then take 12 s.
  if (angle < braking_point) {
    Segment& run_up = segments_[0];
    const double to_full = (kMaxSpeed - speed) / kSpeedUp;
    const double run_up_distance = (speed + kMaxSpeed) / 2 * to_full;
    run_up = {to_full, angle, speed, kSpeedUp};
    if (angle + run_up_distance >= braking_point) {
      // Too short a way for full speed, so the run-up is cut at the braking point and braking
      // begins from the lower speed reached there.
      run_up.duration = TimeToCover(braking_point - angle, speed, kSpeedUp);
      speed += kSpeedUp * run_up.duration;
    } else {
      speed = kMaxSpeed;
      segments_[1] = {(braking_point - angle - run_up_distance) / kMaxSpeed,
                      angle + run_up_distance, kMaxSpeed, 0};
    }
    angle = braking_point;
  }

  const double left = target_ - angle;
  const double braking_distance = (speed * speed - kMinSpeed * kMinSpeed) / (2 * kSlowDown);
  if (braking_distance >= left) {
    segments_[2] = {TimeToCover(left, speed, -kSlowDown), angle, speed, -kSlowDown};
    return;
  }
  segments_[2] = {(speed - kMinSpeed) / kSlowDown, angle, speed, -kSlowDown};
  segments_[3] = {(left - braking_distance) / kMinSpeed, angle + braking_distance, kMinSpeed, 0};
}

double WheelMotion::Duration() const {
  double total = 0;
  for (const Segment& segment : segments_) total += segment.duration;
  return total;
}

double WheelMotion::AngleAt(double t) const {
  t = std::max(t, 0.0);
  for (const Segment& segment : segments_) {
    // t counts from the start of this segment, because the lengths of the earlier ones have been
    // subtracted. Unused segments have length 0 and are passed over.
    if (t < segment.duration) return segment.angle + (segment.speed + segment.accel * t / 2) * t;
    t -= segment.duration;
  }
  return target_;
}

double WheelMotion::SpeedAt(double t) const {
  t = std::max(t, 0.0);
  double end_speed = speed_;
  for (const Segment& segment : segments_) {
    if (segment.duration <= 0) continue;
    if (t < segment.duration) return segment.speed + segment.accel * t;
    t -= segment.duration;
    end_speed = segment.speed + segment.accel * segment.duration;
  }
  return end_speed;
}

bool WheelMotion::Step(double dt) {
  if (!turning_) return false;
  elapsed_ += dt;
  speed_ = std::clamp(SpeedAt(elapsed_), kMinSpeed, kMaxSpeed);
  if (elapsed_ < Duration()) {
    angle_ = AngleAt(elapsed_);
    return false;
  }
  // Set outright, so neither rounding nor a long last frame can leave the angle off the target.
  angle_ = target_;
  turning_ = false;
  return true;
}

void WheelMotion::Stop() {
  turning_ = false;
  angle_ = 0;
  speed_ = kMinSpeed;
  segments_ = {};
}

}  // namespace game
