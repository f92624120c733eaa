#pragma once
// The fifteen places of a triangle rack, apex toward the head on (0, apex_z), rows widening
// toward the foot: entry 0 is the apex, entries 1 and 2 the second row, ..., 10 to 14 the back
// row, each row in order of x.

#include <array>

#include "engine/physics/table_geometry.h"

namespace engine::physics {

// gap: the space left between neighbouring balls (0 for a frozen rack).
std::array<Vec3, 15> TriangleRack(double apex_z = kRackApexZ, double gap = 0);

}  // namespace engine::physics
