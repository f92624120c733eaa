#include "engine/physics/contact_time.h"

#include <cmath>

#include "engine/physics/constants.h"

namespace engine::physics {
namespace {

// Sliding friction presses a touching pair together harder than this (units a second squared).
constexpr double kPressing = 1e-6;

double Horizon(const Segment& a, const Segment& b) {
  return a.end < b.end ? a.end : b.end;
}

bool BoxesMeet(const Segment& a, const Segment& b, double margin) {
  return a.min_x - margin <= b.max_x && b.min_x - margin <= a.max_x &&
         a.min_z - margin <= b.max_z && b.min_z - margin <= a.max_z;
}

// The relative path d(t) = A + B t + C t^2 of two centres, from `now`.
struct Path {
  Vec3 A, B, C;
};

Path Relative(const Segment& a, const Segment& b, double now) {
  const BallState sa = StateAt(a, now), sb = StateAt(b, now);
  const Vec3 ca = a.Moving() ? a.acceleration : Vec3{};
  const Vec3 cb = b.Moving() ? b.acceleration : Vec3{};
  return {Flat(sb.position - sa.position), Flat(sb.velocity - sa.velocity), (cb - ca) * 0.5};
}

Path OfPoint(const Segment& ball, Vec3 point, double now) {
  const BallState s = StateAt(ball, now);
  const Vec3 acc = ball.Moving() ? ball.acceleration : Vec3{};
  return {Flat(s.position - point), Flat(s.velocity), acc * 0.5};
}

Poly4 DistanceSquared(const Path& p, double radius) {
  Poly4 f;
  f.c[0] = Dot(p.A, p.A) - radius * radius;
  f.c[1] = 2 * Dot(p.A, p.B);
  f.c[2] = Dot(p.B, p.B) + 2 * Dot(p.A, p.C);
  f.c[3] = 2 * Dot(p.B, p.C);
  f.c[4] = Dot(p.C, p.C);
  return f;
}

// Two Newton steps on |d(t)| - radius, which loses less to rounding than the squared form.
double Polish(const Path& p, double radius, double t, double horizon) {
  for (int step = 0; step < 2; ++step) {
    const Vec3 d = p.A + (p.B + p.C * t) * t;
    const Vec3 rate = p.B + p.C * (2 * t);
    const double length = Length(d);
    if (!(length > 0)) break;
    const double slope = Dot(d, rate) / length;
    if (!(slope < 0)) break;
    double next = t - (length - radius) / slope;
    if (next < 0) next = 0;
    if (next > horizon) next = horizon;
    t = next;
  }
  return t;
}

// The first contact of a path with a circle of `radius` about the origin, as seen from now.
double RoundContact(const Path& p, double radius, double horizon) {
  const double distance = Length(p.A);
  const Poly4 f = DistanceSquared(p, radius);
  if (distance - radius <= kTouch) {
    const double rate = Dot(p.A, p.B) / distance;
    if (rate < -kSlowApproach) return 0;
    const double bend = (Dot(p.B, p.B) - rate * rate) / distance + 2 * Dot(p.C, p.A) / distance;
    if (rate <= kSlowApproach && bend < -kPressing) return 0;
    const double t = FirstFall(f, horizon, f.c[0] > 0 ? f.c[0] : 0);
    return t >= kNever ? kNever : Polish(p, radius, t, horizon);
  }
  const double t = FirstFall(f, horizon);
  return t >= kNever ? kNever : Polish(p, radius, t, horizon);
}

double Absolute(double now, double t) {
  return t >= kNever ? kNever : now + t;
}

}  // namespace

double BallContactTime(const Segment& a, const Segment& b, double now) {
  if (!a.Moving() && !b.Moving()) return kNever;
  const double end = Horizon(a, b);
  if (!BoxesMeet(a, b, 2 * kBallRadius + kTouch)) return kNever;
  return Absolute(now, RoundContact(Relative(a, b, now), 2 * kBallRadius, end - now));
}

double PointContactTime(const Segment& ball, Vec3 point, double reach, double now) {
  if (!ball.Moving()) return kNever;
  const double margin = reach + kTouch;
  if (ball.min_x - margin > point.x || ball.max_x + margin < point.x ||
      ball.min_z - margin > point.z || ball.max_z + margin < point.z) {
    return kNever;
  }
  return Absolute(now, RoundContact(OfPoint(ball, point, now), reach, ball.end - now));
}

double CushionContactTime(const Segment& ball, const Cushion& cushion, double reach, double now) {
  if (!ball.Moving()) return kNever;
  const double margin = reach + kTouch;
  const double lo_x = cushion.a.x < cushion.b.x ? cushion.a.x : cushion.b.x;
  const double hi_x = cushion.a.x < cushion.b.x ? cushion.b.x : cushion.a.x;
  const double lo_z = cushion.a.z < cushion.b.z ? cushion.a.z : cushion.b.z;
  const double hi_z = cushion.a.z < cushion.b.z ? cushion.b.z : cushion.a.z;
  if (ball.min_x - margin > hi_x || ball.max_x + margin < lo_x || ball.min_z - margin > hi_z ||
      ball.max_z + margin < lo_z) {
    return kNever;
  }
  const Path p = OfPoint(ball, cushion.a, now);
  const Vec3 n = cushion.normal;
  // Gap to the nose line: g0 + g1 t + g2 t^2.
  const double g0 = Dot(n, p.A) - reach, g1 = Dot(n, p.B), g2 = Dot(n, p.C);
  const double horizon = ball.end - now;
  double t = kNever;
  Poly4 gap;
  gap.c[0] = g0;
  gap.c[1] = g1;
  gap.c[2] = g2;
  if (g0 < -kTouch) {
    // Behind the line, as a ball in a pocket's mouth is behind the rail's: a contact only once
    // the ball has come out in front of it.
    t = FirstFall(gap, horizon, 0);
  } else if (g0 <= kTouch) {
    if (g1 < -kSlowApproach || (g1 <= kSlowApproach && 2 * g2 < -kPressing)) {
      t = 0;
    } else {
      t = FirstFall(gap, horizon, g0 > 0 ? g0 : 0);
    }
  } else {
    t = FirstFall(gap, horizon);
  }
  if (t >= kNever) return kNever;
  // Only a contact between the ends of the stretch; its points are contacts of their own.
  const Vec3 along = Flat(cushion.b - cushion.a);
  const Vec3 at = p.A + (p.B + p.C * t) * t;
  const double s = Dot(at, along) / Dot(along, along);
  if (s < 0 || s > 1) return kNever;
  return now + t;
}

double DropTime(const Segment& ball, const Pocket& pocket, double now) {
  if (!ball.Moving()) return kNever;
  const double r = pocket.hole_radius;
  if (ball.min_x - r > pocket.hole.x || ball.max_x + r < pocket.hole.x ||
      ball.min_z - r > pocket.hole.z || ball.max_z + r < pocket.hole.z) {
    return kNever;
  }
  const Path p = OfPoint(ball, pocket.hole, now);
  const Poly4 f = DistanceSquared(p, r);
  if (f.c[0] <= 0) return now;
  return Absolute(now, FirstFall(f, ball.end - now));
}

double LeaveTime(const Segment& ball, const TableGeometry& table, double now) {
  if (!ball.Moving()) return kNever;
  constexpr double kBeyond = 12;  // past the far edge of every pocket's hole
  const double x = table.half_width + kBeyond, z = table.half_length + kBeyond;
  if (ball.min_x > -x && ball.max_x < x && ball.min_z > -z && ball.max_z < z) return kNever;
  const BallState s = StateAt(ball, now);
  const double horizon = ball.end - now;
  double first = kNever;
  // Room left toward each side: x - p(t) and p(t) + x, along each axis.
  for (int axis = 0; axis < 2; ++axis) {
    const double p = axis == 0 ? s.position.x : s.position.z;
    const double v = axis == 0 ? s.velocity.x : s.velocity.z;
    const double a = axis == 0 ? ball.acceleration.x : ball.acceleration.z;
    const double limit = axis == 0 ? x : z;
    for (double sign : {1.0, -1.0}) {
      Poly4 room;
      room.c[0] = limit - sign * p;
      room.c[1] = -sign * v;
      room.c[2] = -sign * 0.5 * a;
      const double t = FirstFall(room, horizon, 0);
      if (t < first) first = t;
    }
  }
  return first >= kNever ? kNever : now + first;
}

}  // namespace engine::physics
