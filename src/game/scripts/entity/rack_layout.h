#pragma once
// The rack order: which ball stands on each of the fifteen rack spots.

#include <array>

#include "platform/random.h"

namespace game {

// Entry i is the ball on rack spot i + 1. The 8 always stands on spot 8, and one of two patterns
// spreads seven solids and seven stripes over the other spots.
using RackLayout = std::array<int, 15>;

RackLayout CreateBallLayout(platform::Random& random);

// Each of 1 to 15 exactly once, the 8 on spot 8: a rack a peer may send.
bool IsLegalRack(const RackLayout& rack);

}  // namespace game
