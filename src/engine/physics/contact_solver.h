#pragma once
// One instant of contact: every pair that touches at that moment, solved until none closes.
//
// Contacts that close at the same moment are solved together: the pushes that stop them from
// passing into each other, found at once, each then bounced back by its restitution. What this
// does to balls further along a touching group is the next round, so a push runs through
// frozen balls as it does through a real rack or a frozen combination. Friction follows each
// round. Every round loses energy, so the rounds end.
//
// A pair that sliding friction keeps pressing together (a ball spinning into a cushion or into
// a ball that cannot give way) would otherwise bounce ever smaller and ever faster without end;
// it parts at kMinParting instead, paid for out of the pressing spin.

#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/table_geometry.h"

namespace engine::physics {

// Resolves the contacts (the one that set this instant off first) at time t, changing the
// states of their balls and reporting each contact that took a push. Returns a bit for each
// ball whose state changed.
unsigned SolveInstant(double t, const std::vector<Contact>& contacts, const TableGeometry& table,
                      InstantBalls& balls, std::vector<Event>& events);

}  // namespace engine::physics
