#include "engine/physics/table_geometry.h"

namespace engine::physics {
namespace {

constexpr double kCornerMouth = 10.4;  // between the cushion points, across the pocket's axis
constexpr double kSideMouth = 11.5;
constexpr double kHoleRadius = 4.5;
// Slate between the mouth line and the edge of the hole, on the pocket's axis.
constexpr double kCornerShelf = 3.0;
constexpr double kSideShelf = 0.6;
// Jaw directions: a corner jaw turns 38 degrees out of the rail's line (a 142-degree facing), a
// side jaw 76 degrees (104). Written as cosines and sines so that nothing here needs a sine.
constexpr double kCos38 = 0.788010753606722, kSin38 = 0.615661475325658;
constexpr double kCos76 = 0.241921895599668, kSin76 = 0.970295726275996;
constexpr double kSqrtHalf = 0.7071067811865476;

Vec3 P(double x, double z) {
  return {x, 0, z};
}

double DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = Flat(b - a), ap = Flat(p - a);
  const double length2 = Dot(ab, ab);
  double s = length2 > 0 ? Dot(ap, ab) / length2 : 0;
  s = s < 0 ? 0 : (s > 1 ? 1 : s);
  return Length(ap - ab * s);
}

void AddJaw(TableGeometry& table, Vec3 start, Vec3 direction, Vec3 normal, double length,
            int rail) {
  table.cushions.push_back({start, start + direction * length, normal, rail, true});
  table.points.push_back({start, rail});
}

void AddCornerPocket(TableGeometry& table, int number, double sx, double sz) {
  const double a = kCornerMouth * kSqrtHalf;  // mouth point's distance from the corner along a rail
  const Vec3 on_long = P(sx * table.half_width, sz * (table.half_length - a));
  const Vec3 on_end = P(sx * (table.half_width - a), sz * table.half_length);
  const Vec3 axis = P(sx * kSqrtHalf, sz * kSqrtHalf);
  const double depth = kCornerShelf + kHoleRadius;
  // A jaw runs to the far side of the hole; (sin + cos) / sqrt 2 is its share along the axis.
  const double jaw = (depth + kHoleRadius) / ((kSin38 + kCos38) * kSqrtHalf);
  AddJaw(table, on_long, P(sx * kSin38, sz * kCos38), P(-sx * kCos38, sz * kSin38), jaw,
         sx < 0 ? 1 : 2);
  AddJaw(table, on_end, P(sx * kCos38, sz * kSin38), P(sx * kSin38, -sz * kCos38), jaw,
         sz < 0 ? 3 : 4);
  Pocket& pocket = table.pockets[static_cast<std::size_t>(number - 1)];
  pocket = {number, false, (on_long + on_end) * 0.5 + axis * depth, kHoleRadius, on_long, on_end};
}

void AddSidePocket(TableGeometry& table, int number, double sx) {
  const double b = kSideMouth / 2;
  const Vec3 near_head = P(sx * table.half_width, -b), near_foot = P(sx * table.half_width, b);
  const double depth = kSideShelf + kHoleRadius;
  const double jaw = (depth + kHoleRadius) / kSin76;
  const int rail = sx < 0 ? 1 : 2;
  AddJaw(table, near_head, P(sx * kSin76, kCos76), P(-sx * kCos76, kSin76), jaw, rail);
  AddJaw(table, near_foot, P(sx * kSin76, -kCos76), P(-sx * kCos76, -kSin76), jaw, rail);
  Pocket& pocket = table.pockets[static_cast<std::size_t>(number - 1)];
  pocket = {number, true, P(sx * (table.half_width + depth), 0), kHoleRadius, near_head, near_foot};
}

TableGeometry Build() {
  TableGeometry table;
  const double w = table.half_width, l = table.half_length;
  const double a = kCornerMouth * kSqrtHalf, b = kSideMouth / 2;
  table.cushions = {
      {P(-w, -l + a), P(-w, -b), P(1, 0), 1, false},
      {P(-w, b), P(-w, l - a), P(1, 0), 1, false},
      {P(w, -l + a), P(w, -b), P(-1, 0), 2, false},
      {P(w, b), P(w, l - a), P(-1, 0), 2, false},
      {P(-w + a, -l), P(w - a, -l), P(0, 1), 3, false},
      {P(-w + a, l), P(w - a, l), P(0, -1), 4, false},
  };
  AddCornerPocket(table, 1, -1, -1);
  AddSidePocket(table, 2, -1);
  AddCornerPocket(table, 3, -1, 1);
  AddCornerPocket(table, 4, 1, 1);
  AddSidePocket(table, 5, 1);
  AddCornerPocket(table, 6, 1, -1);
  return table;
}

}  // namespace

double TableGeometry::ContactReach() const {
  const double above = nose_height - ball_radius;
  return std::sqrt(ball_radius * ball_radius - above * above);
}

bool TableGeometry::IsOnCloth(Vec3 centre, double slack) const {
  if (!(centre.x >= -half_width && centre.x <= half_width && centre.z >= -half_length &&
        centre.z <= half_length)) {
    return false;
  }
  const double reach = ContactReach() - slack;
  for (const Cushion& cushion : cushions) {
    if (DistanceToSegment(centre, cushion.a, cushion.b) < reach) return false;
  }
  for (const Pocket& pocket : pockets) {
    if (Length(Flat(centre - pocket.hole)) <= pocket.hole_radius) return false;
  }
  return true;
}

const TableGeometry& StandardTable() {
  static const TableGeometry table = Build();
  return table;
}

}  // namespace engine::physics
