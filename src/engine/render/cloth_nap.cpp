/*
 * Builds the cloth's tile from three layers of hashed noise: 8 coarse cells, 16 finer ones and one
 * value for each texel. PaintNap weighs and adds them, ValueNoise blends between lattice points,
 * and Lattice does the wrapping that makes opposite edges meet.
 */
#include "engine/render/cloth_nap.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// A hash of a lattice point, 0 to 1; wraps at `period` so that the noise tiles.
float Lattice(int x, int y, int period) {
  // The second remainder brings negative coordinates into range: with period 8, 8 gives 0 and -1
  // gives 7. The period must not be 0.
  auto h = static_cast<std::uint32_t>(((x % period) + period) % period) * 73856093u ^
           static_cast<std::uint32_t>(((y % period) + period) % period) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth value noise with `period` cells across the tile; u, v in 0..1.
float ValueNoise(float u, float v, int period) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // These weights have zero slope at 0 and 1, so neighbouring cells join without a crease.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top =
      Lattice(x0, y0, period) + (Lattice(x0 + 1, y0, period) - Lattice(x0, y0, period)) * sx;
  const float bottom = Lattice(x0, y0 + 1, period) +
                       (Lattice(x0 + 1, y0 + 1, period) - Lattice(x0, y0 + 1, period)) * sx;
  return top + (bottom - top) * sy;
}

}  // namespace

std::vector<std::uint8_t> PaintNap(int size) {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(size * size));
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const float u = static_cast<float>(column) / static_cast<float>(size);
      const float v = static_cast<float>(row) / static_cast<float>(size);
      // The weights add up to 1, which keeps n within 0 to 1. At size 256 the last column reaches
      // 7.97 of 8 cells and blends toward point 8, which wraps to point 0.
      const float n = 0.5f * ValueNoise(u, v, 8) + 0.3f * ValueNoise(u, v, 16) +
                      0.2f * Lattice(column, row, size);
      texels[static_cast<std::size_t>(row * size + column)] =
          static_cast<std::uint8_t>(std::clamp(n * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  }
  return texels;
}

}  // namespace engine::render
