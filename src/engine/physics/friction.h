#pragma once
// Friction at a contact, given the push it took: between two balls (which throws the object
// ball off the line of centres and passes spin across), and at a cushion, whose nose above the
// ball's centre rubs on the ball while pressing it into the bed, which rubs too.
//
// Each rub works toward sticking the two surfaces, as far as friction times the push allows and
// never so far that the slip turns round, so friction only ever takes energy.

#include "engine/physics/contact.h"
#include "engine/physics/table_geometry.h"

namespace engine::physics {

void Rub(const Contact& contact, double push, const TableGeometry& table, InstantBalls& balls);

}  // namespace engine::physics
