#include "engine/table/shot_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::table {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMaxCut = 80 * std::numbers::pi / 180;  // thinner cuts are not played
// A side pocket takes a ball only from a steep enough approach.
constexpr double kSidePocketMinCosine = 0.42;  // about 65 degrees off its axis at most
constexpr double kPassMargin = 2.5;            // a ball this close to a path makes it a tight shot
constexpr double kPlacementClearance = 0.5;    // free space around a placed cue ball
constexpr double kPlacementDistances[] = {8, 12, 16, 20, 25, 30, 40, 50};

Flat operator+(Flat a, Flat b) {
  return {a.x + b.x, a.z + b.z};
}
Flat operator-(Flat a, Flat b) {
  return {a.x - b.x, a.z - b.z};
}
Flat operator*(Flat a, double s) {
  return {a.x * s, a.z * s};
}
double Dot(Flat a, Flat b) {
  return a.x * b.x + a.z * b.z;
}
double Length(Flat a) {
  return std::sqrt(Dot(a, a));
}
Flat Unit(Flat a) {
  const double length = Length(a);
  return length > 0 ? a * (1 / length) : Flat{};
}

// The distance from a point to a segment.
double DistanceToSegment(Flat p, Flat a, Flat b) {
  const Flat ab = b - a;
  const double span = Dot(ab, ab);
  const double t = span > 0 ? std::clamp(Dot(p - a, ab) / span, 0.0, 1.0) : 0.0;
  return Length(p - (a + ab * t));
}

bool Ignored(int number, std::initializer_list<int> ignore) {
  return std::find(ignore.begin(), ignore.end(), number) != ignore.end();
}

// The smallest distance from a segment to any ball but the ignored ones.
double Clearance(const BallLayout& balls, Flat a, Flat b, std::initializer_list<int> ignore) {
  double nearest = INFINITY;
  for (const auto& [number, centre] : balls) {
    if (!Ignored(number, ignore)) nearest = std::min(nearest, DistanceToSegment(centre, a, b));
  }
  return nearest;
}

bool Inside(const TableShape& table, Flat p, double margin = 0) {
  return p.x >= table.min_x + margin && p.x <= table.max_x - margin &&
         p.z >= table.min_z + margin && p.z <= table.max_z - margin;
}

bool IsSidePocket(int pocket) {
  return pocket == 2 || pocket == 5;
}

// The pocket's line from the object ball can take the ball.
bool PocketTakes(const TableShape& table, const BallLayout& balls, int ball, Flat object,
                 int pocket) {
  const Flat aim = table.pocket_aim[static_cast<std::size_t>(pocket - 1)];
  const Flat towards = Unit(aim - object);
  if (IsSidePocket(pocket)) {
    const Flat axis{aim.x > 0 ? 1.0 : -1.0, 0};
    if (Dot(towards, axis) < kSidePocketMinCosine) return false;
  }
  return Clearance(balls, object, aim, {0, ball}) >= 2 * table.radius;
}

// Fills the shot from the cue ball's last leg (from `start`, having come `before` already) to the
// ghost ball; false when that leg is blocked or the cut too thin.
bool FillShot(const TableShape& table, const BallLayout& balls, Flat start, double before,
              Flat first_leg_end, platform::hit_solution& shot) {
  const Flat object = balls.at(shot.ball);
  const Flat aim = table.pocket_aim[static_cast<std::size_t>(shot.pocket - 1)];
  const Flat towards = Unit(aim - object);
  const Flat ghost = object - towards * (2 * table.radius);
  if (!Inside(table, ghost, -0.01)) return false;
  const Flat travel = ghost - start;
  if (Length(travel) <= 1e-9) return false;
  const double cut = std::acos(std::clamp(Dot(Unit(travel), towards), -1.0, 1.0));
  if (cut >= kMaxCut) return false;
  // The object ball itself may be no nearer to the cue ball's path than contact.
  const double r2 = 2 * table.radius;
  if (DistanceToSegment(object, start, ghost) < r2 * (1 - 1e-9)) return false;
  if (Clearance(balls, start, ghost, {0, shot.ball}) < r2) return false;
  if (!PocketTakes(table, balls, shot.ball, object, shot.pocket)) return false;

  const Flat cue = balls.at(0);
  shot.cueAngle = AngleOf(first_leg_end - cue);
  shot.angle = cut;
  shot.dist1 = Length(aim - object);
  shot.dist2 = before + Length(travel);
  const double tight = r2 + kPassMargin;
  shot.bPass = Clearance(balls, start, ghost, {0, shot.ball}) < tight ||
               Clearance(balls, object, aim, {0, shot.ball}) < tight;
  return true;
}

bool Known(const BallLayout& balls, const platform::hit_solution& shot) {
  return balls.count(0) && balls.count(shot.ball) && shot.pocket >= 1 && shot.pocket <= 6;
}

// Mirrors a point across cushion 1 to 4 (the line a ball's centre touches).
Flat Mirror(const TableShape& table, Flat p, int cushion) {
  switch (cushion) {
    case 1:
      return {2 * table.min_x - p.x, p.z};
    case 2:
      return {2 * table.max_x - p.x, p.z};
    case 3:
      return {p.x, 2 * table.min_z - p.z};
    default:
      return {p.x, 2 * table.max_z - p.z};
  }
}

// Where the straight line from a to the mirrored b crosses cushion 1 to 4.
std::optional<Flat> CushionPoint(const TableShape& table, Flat a, Flat mirrored, int cushion) {
  const Flat d = mirrored - a;
  const bool across = cushion <= 2;
  const double line = cushion == 1   ? table.min_x
                      : cushion == 2 ? table.max_x
                      : cushion == 3 ? table.min_z
                                     : table.max_z;
  const double from = across ? a.x : a.z;
  const double span = across ? d.x : d.z;
  if (std::abs(span) < 1e-12) return std::nullopt;
  const double t = (line - from) / span;
  if (t <= 0 || t >= 1) return std::nullopt;
  const Flat point = a + d * t;
  // Near a pocket the cushion is a mouth, not a rail.
  const double along = across ? point.z : point.x;
  const double low = across ? table.min_z : table.min_x;
  const double high = across ? table.max_z : table.max_x;
  const double mouth = 4 * table.radius;
  if (along < low + mouth || along > high - mouth) return std::nullopt;
  if (across && std::abs(along) < mouth) return std::nullopt;  // the side pockets
  return point;
}

// The first ball the cue ball meets from `from` along `direction` within `reach`, and where.
struct Meeting {
  int ball = -1;
  double travelled = INFINITY;
};

Meeting FirstMet(const TableShape& table, const BallLayout& balls, Flat from, Flat direction,
                 double reach) {
  Meeting met;
  const double r2 = 2 * table.radius;
  for (const auto& [number, centre] : balls) {
    if (number == 0) continue;
    const Flat rel = centre - from;
    const double along = Dot(rel, direction);
    const double off2 = Dot(rel, rel) - along * along;
    if (along <= 0 || off2 >= r2 * r2) continue;
    const double t = along - std::sqrt(r2 * r2 - off2);
    if (t >= 0 && t < reach && t < met.travelled) met = {number, t};
  }
  return met;
}

// How far the cue ball runs from `from` along `direction` before a cushion stops it.
double ToCushion(const TableShape& table, Flat from, Flat direction) {
  double t = INFINITY;
  if (direction.x > 0) t = std::min(t, (table.max_x - from.x) / direction.x);
  if (direction.x < 0) t = std::min(t, (table.min_x - from.x) / direction.x);
  if (direction.z > 0) t = std::min(t, (table.max_z - from.z) / direction.z);
  if (direction.z < 0) t = std::min(t, (table.min_z - from.z) / direction.z);
  return std::max(t, 0.0);
}

}  // namespace

double AngleOf(Flat direction) {
  double angle = std::atan2(direction.z, direction.x);
  if (angle <= 0) angle += kTwoPi;
  return angle;
}

Flat DirectionOf(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

namespace {

// Where the cue ball's centre must be at contact to send the object ball at the pocket.
Flat GhostBall(const TableShape& table, const BallLayout& balls,
               const platform::hit_solution& shot) {
  const Flat object = balls.at(shot.ball);
  const Flat aim = table.pocket_aim[static_cast<std::size_t>(shot.pocket - 1)];
  return object - Unit(aim - object) * (2 * table.radius);
}

}  // namespace

void DirectPot(const TableShape& table, const BallLayout& balls, platform::hit_solution& shot) {
  shot.cueAngle = -1;
  if (!Known(balls, shot)) return;
  const Flat ghost = GhostBall(table, balls, shot);
  if (!FillShot(table, balls, balls.at(0), 0, ghost, shot)) shot.cueAngle = -1;
}

void BankPot(const TableShape& table, const BallLayout& balls, platform::hit_solution& shot) {
  shot.cueAngle = -1;
  if (!Known(balls, shot)) return;
  const Flat cue = balls.at(0);
  const Flat ghost = GhostBall(table, balls, shot);
  platform::hit_solution best = shot;
  for (int cushion = 1; cushion <= 4; ++cushion) {
    const auto bounce = CushionPoint(table, cue, Mirror(table, ghost, cushion), cushion);
    if (!bounce) continue;
    if (Clearance(balls, cue, *bounce, {0}) < 2 * table.radius) continue;
    platform::hit_solution candidate = shot;
    if (!FillShot(table, balls, *bounce, Length(*bounce - cue), *bounce, candidate)) continue;
    candidate.edge = cushion;
    if (best.cueAngle <= 0 || candidate.dist2 < best.dist2) best = candidate;
  }
  if (best.cueAngle > 0) {
    best.bBounce = true;
    shot = best;
  }
}

double FirstHit(const TableShape& table, const BallLayout& balls, int ball, double cue_angle,
                bool bank) {
  if (!balls.count(0) || !balls.count(ball) || !std::isfinite(cue_angle)) return 0;
  Flat from = balls.at(0);
  Flat direction = DirectionOf(cue_angle);
  double reach = INFINITY;
  if (bank) {
    const double to_cushion = ToCushion(table, from, direction);
    const Meeting early = FirstMet(table, balls, from, direction, to_cushion);
    if (early.ball >= 0) return 0;  // a ball stands before the cushion
    from = from + direction * to_cushion;
    const Flat at = from;
    if (at.x <= table.min_x + 1e-9 || at.x >= table.max_x - 1e-9) direction.x = -direction.x;
    if (at.z <= table.min_z + 1e-9 || at.z >= table.max_z - 1e-9) direction.z = -direction.z;
  } else {
    reach = ToCushion(table, from, direction);
  }
  const Meeting met = FirstMet(table, balls, from, direction, bank ? INFINITY : reach + 1e-9);
  if (met.ball != ball) return 0;
  const Flat impact = from + direction * met.travelled;
  return AngleOf(balls.at(ball) - impact);
}

double DistanceOffCushion(const TableShape& table, const BallLayout& balls, int ball, int cushion) {
  if (!balls.count(0) || !balls.count(ball) || cushion < 1 || cushion > 4) return 0;
  return Length(Mirror(table, balls.at(ball), cushion) - balls.at(0));
}

platform::Placement PlaceFor(const TableShape& table, const BallLayout& balls, int ball,
                             int pocket) {
  platform::Placement placement;
  if (!balls.count(ball) || pocket < 1 || pocket > 6) return placement;
  const Flat object = balls.at(ball);
  const Flat aim = table.pocket_aim[static_cast<std::size_t>(pocket - 1)];
  if (!PocketTakes(table, balls, ball, object, pocket)) return placement;
  const Flat back = Unit(object - aim);
  const double r = table.radius;
  for (double distance : kPlacementDistances) {
    const Flat spot = object + back * (2 * r + distance);
    if (!Inside(table, spot, kPlacementClearance)) continue;
    if (Clearance(balls, spot, spot, {0}) < 2 * r + kPlacementClearance) continue;
    if (Clearance(balls, spot, object + back * (2 * r), {0, ball}) < 2 * r) continue;
    placement.pos = {spot.x, 0, spot.z};
    placement.dist = distance;
    return placement;
  }
  return placement;
}

std::optional<platform::SpinAdvice> AdviseSpin(const TableShape& table, const BallLayout& balls,
                                               double cue_angle, int ball) {
  const double leave = FirstHit(table, balls, ball, cue_angle, false);
  if (leave <= 0) return std::nullopt;
  const Flat travel = DirectionOf(cue_angle);
  const Flat line = DirectionOf(leave);
  const double straightness = Dot(travel, line);  // 1 for a straight shot
  const double run = Length(balls.at(ball) - balls.at(0));
  constexpr double kStraight = 0.97;  // within about 14 degrees
  constexpr double kShort = 30;
  if (straightness < kStraight) return platform::SpinAdvice{2, 0.3};
  if (run < kShort) return platform::SpinAdvice{0, 0};
  // A straight shot that follows through goes where the object ball went: draw it back.
  return platform::SpinAdvice{1, std::clamp(run / 120, 0.2, 1.0)};
}

AimLines Aim(const TableShape& table, const BallLayout& balls, double cue_angle) {
  AimLines lines;
  if (!balls.count(0) || !std::isfinite(cue_angle)) return lines;
  const Flat cue = balls.at(0);
  const Flat direction = DirectionOf(cue_angle);
  const double to_cushion = ToCushion(table, cue, direction);
  const Meeting met = FirstMet(table, balls, cue, direction, to_cushion);
  if (met.ball < 0) {
    lines.cue_end = cue + direction * to_cushion;
    return lines;
  }
  lines.ball = met.ball;
  lines.cue_end = cue + direction * met.travelled;
  lines.object_heading = Unit(balls.at(met.ball) - lines.cue_end);
  const Flat tangent = direction - lines.object_heading * Dot(direction, lines.object_heading);
  lines.cue_heading = Unit(tangent);
  return lines;
}

}  // namespace engine::table
