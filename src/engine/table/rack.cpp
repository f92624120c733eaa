#include "engine/table/rack.h"

#include <array>
#include <cmath>

namespace engine::table {
namespace {

// Spots by row, from the apex; each row from the left (-x) to the right (+x).
constexpr std::array<std::array<int, 5>, 5> kRows{{
    {2, 0, 0, 0, 0},
    {3, 4, 0, 0, 0},
    {5, 8, 6, 0, 0},
    {7, 9, 10, 11, 0},
    {1, 13, 14, 15, 12},
}};

}  // namespace

RackPlace RackPlaceOf(int spot) {
  for (int row = 0; row < 5; ++row) {
    for (int place = 0; place <= row; ++place) {
      if (kRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(place)] == spot) {
        return {row + 1, place + 1};
      }
    }
  }
  return {};
}

Flat RackSpot(int spot, double radius) {
  const RackPlace at = RackPlaceOf(spot);
  if (at.row == 0) return {};
  const double apart = 2 * radius * (1 + kRackGap);
  const double row_step = apart * std::sqrt(3.0) / 2;
  return {(at.place - 1 - (at.row - 1) / 2.0) * apart, kRackApexZ + (at.row - 1) * row_step};
}

}  // namespace engine::table
