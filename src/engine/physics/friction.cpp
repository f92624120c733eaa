#include "engine/physics/friction.h"

#include "engine/physics/constants.h"

namespace engine::physics {
namespace {

constexpr double R = kBallRadius;
constexpr double kSpinShare = R * R / kInertia;  // how a push at the surface turns the ball
constexpr double kNoSlip = 1e-12;

// How far to go toward sticking: a rub of k times the slip, at most mu times the push and never
// more than the `give` of the slip's direction can take.
double RubShare(double mu, double push, double slip, double give) {
  const double k = mu * push / slip;
  return k < 1 / give ? k : 1 / give;
}

void BetweenBalls(const Contact& c, double push, InstantBalls& balls) {
  BallState& a = balls[c.a];
  BallState& b = balls[c.b];
  const Vec3 n = c.normal;
  const Vec3 ra = n * R, rb = n * -R;
  const Vec3 slip = (a.velocity + Cross(a.spin, ra)) - (b.velocity + Cross(b.spin, rb));
  const Vec3 across = slip - n * Dot(slip, n);
  const double speed = Length(across);
  if (speed <= kNoSlip) return;
  const Vec3 t = across / speed;
  // The cloth holds both balls down, so only the flat part of a rub moves a centre.
  const double give = 2 * (t.x * t.x + t.z * t.z + kSpinShare);
  const double mu = BallFriction(balls.Settings(c.a).body, balls.Settings(c.b).body, speed);
  const Vec3 rub = across * -RubShare(mu, push, speed, give);
  a.velocity += Flat(rub);
  a.spin += Cross(ra, rub) / kInertia;
  b.velocity -= Flat(rub);
  b.spin -= Cross(rb, rub) / kInertia;
}

void AtCushion(const Contact& c, double push, const TableGeometry& table, InstantBalls& balls) {
  BallState& ball = balls[c.a];
  const double reach = table.ContactReach(), above = table.nose_height - R;
  const Vec3 at = c.normal * -reach + Vec3{0, above, 0};  // the nose, from the centre
  const Vec3 inward = at * (-1 / R);
  const double nose_push = push * R / reach;  // `push` is its flat part
  const double mu = balls.Settings(c.a).cushion.a;

  double lift = 0;
  const Vec3 slip = ball.velocity + Cross(ball.spin, at);
  const Vec3 across = slip - inward * Dot(slip, inward);
  const double speed = Length(across);
  if (speed > kNoSlip) {
    const Vec3 t = across / speed;
    const Vec3 rub = across * -RubShare(mu, nose_push, speed, t.x * t.x + t.z * t.z + kSpinShare);
    ball.velocity += Flat(rub);
    ball.spin += Cross(at, rub) / kInertia;
    lift = rub.y;
  }

  // The nose pushes down along `inward`; what the rub does not lift off, the bed takes.
  const double pressed = nose_push * above / R - lift;
  if (!(pressed > 0)) return;
  const Vec3 bed_slip = SlipOnCloth(ball);
  const double bed_speed = Length(bed_slip);
  if (bed_speed <= kNoSlip) return;
  const Vec3 rub = bed_slip * -RubShare(kSlideFriction, pressed, bed_speed, 1 + kSpinShare);
  ball.velocity += rub;
  ball.spin += Cross(Vec3{0, -R, 0}, rub) / kInertia;
}

}  // namespace

void Rub(const Contact& c, double push, const TableGeometry& table, InstantBalls& balls) {
  if (c.kind == Contact::Kind::kBall) {
    BetweenBalls(c, push, balls);
  } else {
    AtCushion(c, push, table, balls);
  }
}

}  // namespace engine::physics
