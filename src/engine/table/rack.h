#pragma once
// The fifteen rack spots: a triangle with its apex on the foot spot, rows toward the foot
// cushion. Spot 8 is the middle of the third row and spots 1 and 12 are the back corners, so
// that either rack pattern puts the 8 in the middle and a ball of each group in the corners.

#include "engine/table/shot_geometry.h"

namespace engine::table {

inline constexpr double kRackApexZ = 50;
// Balls of a rack stand this far apart beyond touching, so that none starts in contact.
inline constexpr double kRackGap = 0.002;

// The centre of rack spot 1 to 15 for balls of a radius.
Flat RackSpot(int spot, double radius = 2.5);

// The row (1 at the apex to 5 at the back) and the place in it (from the left, from 1) of a spot.
struct RackPlace {
  int row = 0;
  int place = 0;
};
RackPlace RackPlaceOf(int spot);

}  // namespace engine::table
