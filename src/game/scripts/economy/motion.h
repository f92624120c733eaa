#pragma once
// How the prize wheel and the odd-or-even ball ring turn: a quick run-up to full speed, a stretch
// at full speed, then a slow braking that brings the drawn sector or ball under the arrow.
//
// The motion is worked out in closed form from the moment it starts, so where it stands depends
// only on the time since then, never on how that time was cut into frames. A page keeps one
// WheelMotion, calls Start when a turn is drawn and Step with the frame time from its Update while
// Turning(); it draws the wheel turned by Angle() + half a sector, the ball ring by -Angle(), and
// settles the prize or the guess on the step that returns true. A closed page gets no frames, so
// its turn waits and goes on when the page shows again.

#include <array>

namespace game {

class WheelMotion {
 public:
  static constexpr double kMinSpeed = 0.5;  // rad/s, start and end speed
  static constexpr double kMaxSpeed = 5;    // rad/s
  static constexpr double kSpeedUp = 5;     // rad/s^2, before the braking point
  static constexpr double kSlowDown = 1;    // rad/s^2, from the braking point on
  static constexpr double kPi = 3.14159265358979323846;
  // The braking point lies this far before the target. Braking from full speed to the end speed
  // takes a little less (12.375 rad), so every turn ends on a short stretch at the end speed.
  static constexpr double kBrakingDistance = kPi * (kMaxSpeed - 1);  // rad

  // The angle brought back into [0, 2 pi) by whole turns; the picture does not change. Does
  // nothing while a turn runs, since the turn's target is counted from where it started.
  void Reduce();

  // A turn from the current angle, taken modulo whole turns, up to `target` (rad), starting at the
  // end speed. A target behind that start is moved ahead by whole turns, which stops the same
  // sector under the arrow: the wheel never turns backward.
  void Start(double target);

  // The turn as it stands `dt` seconds later; true on the step that ends it, which leaves the
  // angle exactly on the target.
  bool Step(double dt);

  // Back to rest at angle 0, as when the shown tab changes.
  void Stop();

  double Angle() const { return angle_; }
  double Speed() const { return speed_; }
  double Target() const { return target_; }
  bool Turning() const { return turning_; }

  // Where the current turn stands `t` seconds after its start (t from 0), and how long it lasts.
  double AngleAt(double t) const;
  double SpeedAt(double t) const;
  double Duration() const;

 private:
  // One stretch of constant acceleration: its length in s, and the angle, speed and acceleration
  // it starts with.
  struct Segment {
    double duration = 0, angle = 0, speed = 0, accel = 0;
  };
  void Plan();

  std::array<Segment, 4> segments_{};  // run-up, full speed, braking, end speed
  double angle_ = 0;
  double speed_ = kMinSpeed;
  double target_ = 0;
  double elapsed_ = 0;  // s since Start
  bool turning_ = false;
};

}  // namespace game
