#pragma once
// When the next contact comes: between two balls, between a ball and a cushion nose or a jaw's
// point, and when a ball's centre passes over a pocket's hole. Each looks from `now` to the
// earlier end of the segments involved and gives a time on the shot's clock, or kNever.
//
// A pair that already touches makes contact at once when it closes (faster than kSlowApproach)
// or when sliding friction presses it together; a touching pair that rests or opens only counts
// again once it has opened and closes again. So touching balls never make endless contacts.

#include "engine/physics/motion.h"
#include "engine/physics/table_geometry.h"

namespace engine::physics {

double BallContactTime(const Segment& a, const Segment& b, double now);
// reach: how far from the nose a touching ball's centre lies, seen from above.
double CushionContactTime(const Segment& ball, const Cushion& cushion, double reach, double now);
double PointContactTime(const Segment& ball, Vec3 point, double reach, double now);
double DropTime(const Segment& ball, const Pocket& pocket, double now);
// When a ball's centre gets clear of the whole table, pockets and all. Only a ball that got
// through a cushion could; it is then treated as having left the table.
double LeaveTime(const Segment& ball, const TableGeometry& table, double now);

}  // namespace engine::physics
