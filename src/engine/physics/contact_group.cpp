/*
 * Grows a group of touching balls outward from the trigger, breadth first, and collects the
 * contacts found on the way. Each queued ball is measured against the balls on the cloth, the
 * cushions and the points; a newly reached ball joins the queue, while cushions and points lead no
 * further.
 */
#include "engine/physics/contact_group.h"

#include "engine/physics/constants.h"

namespace engine::physics {
namespace {

constexpr double R = kBallRadius;
// A centre this far inside a cushion still counts as touching it, not as behind it.
constexpr double kBehind = 1e-3;

// A touching pair is found from both ends, as 2, 5 and then 5, 2, which is one contact. For
// cushions and points b is an index, not a ball, so swapping would be wrong.
bool Same(const Contact& x, const Contact& y) {
  if (x.kind != y.kind) return false;
  if (x.kind == Contact::Kind::kBall) {
    return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
  }
  return x.a == y.a && x.b == y.b;
}

void AddOnce(std::vector<Contact>& contacts, const Contact& c) {
  for (const Contact& known : contacts) {
    if (Same(known, c)) return;
  }
  contacts.push_back(c);
}

}  // namespace

std::vector<Contact> TouchingGroup(const Contact& trigger, const InstantBalls& balls,
                                   unsigned on_table, const TableGeometry& table) {
  // The trigger enters unmeasured, so it keeps its place and its own normal even if rounding
  // leaves its gap above kTouch.
  std::vector<Contact> contacts{trigger};
  unsigned group = Bits(trigger);
  std::vector<int> queue;
  for (int i = 0; i < kBallCount; ++i) {
    if (group & (1u << i)) queue.push_back(i);
  }
  const double reach = table.ContactReach();
  // The queue grows during this loop, hence the index; the group bits let a ball in only once, so
  // it ends.
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const int i = queue[q];
    const Vec3 p = balls[i].position;
    for (int j = 0; j < kBallCount; ++j) {
      if (j == i || !(on_table & (1u << j))) continue;
      const Vec3 d = Flat(balls[j].position - p);
      if (Length(d) - 2 * R > kTouch) continue;
      AddOnce(contacts, {Contact::Kind::kBall, i, j, Unit(d)});
      if (!(group & (1u << j))) {
        group |= 1u << j;
        queue.push_back(j);
      }
    }
    for (std::size_t k = 0; k < table.cushions.size(); ++k) {
      const Cushion& cushion = table.cushions[k];
      const Vec3 rel = Flat(p - cushion.a);
      const double gap = Dot(rel, cushion.normal) - reach;
      if (gap > kTouch || gap < -kBehind) continue;
      const Vec3 along = Flat(cushion.b - cushion.a);
      const double s = Dot(rel, along) / Dot(along, along);
      // Here s is the fraction of the way from a to b: 12 units along a 10-unit stretch gives 1.2,
      // past the end.
      if (s < 0 || s > 1) continue;
      AddOnce(contacts, {Contact::Kind::kCushion, i, static_cast<int>(k), cushion.normal});
    }
    for (std::size_t k = 0; k < table.points.size(); ++k) {
      const Vec3 rel = Flat(p - table.points[k].at);
      const double gap = Length(rel) - reach;
      if (gap > kTouch || gap < -kBehind) continue;
      AddOnce(contacts, {Contact::Kind::kPoint, i, static_cast<int>(k), Unit(rel)});
    }
  }
  return contacts;
}

}  // namespace engine::physics
