/*
 * Sets the spots in equilateral triangles, so that neighbours in a row and between rows lie the
 * same distance apart, each row centred on x = 0.
 */
#include "engine/physics/rack.h"

#include <cmath>

namespace engine::physics {

std::array<Vec3, 15> TriangleRack(double apex_z, double gap) {
  const double across = 2 * kBallRadius + gap;
  const double row_step = across * std::sqrt(3.0) / 2;
  std::array<Vec3, 15> spots{};
  std::size_t next = 0;
  for (int row = 0; row < 5; ++row) {
    for (int k = 0; k <= row; ++k) {
      spots[next++] = {(k - 0.5 * row) * across, kBallRadius, apex_z + row * row_step};
    }
  }
  return spots;
}

}  // namespace engine::physics
