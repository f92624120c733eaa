#pragma once
// Who takes part in a contact: the two that met, everything touching them, and what touches
// that in turn, balls and cushions alike.

#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/table_geometry.h"

namespace engine::physics {

// The trigger first, then every other touching contact of the group, in a fixed order.
// on_table: a bit for each ball on the cloth.
std::vector<Contact> TouchingGroup(const Contact& trigger, const InstantBalls& balls,
                                   unsigned on_table, const TableGeometry& table);

}  // namespace engine::physics
