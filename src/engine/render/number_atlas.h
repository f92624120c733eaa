#pragma once
// The ball numbers 1 to 15, set once in type with Pango into a 4 x 4 grid of cells (cell n holds
// number n), as coverage in one byte a texel.

#include <cstdint>
#include <vector>

namespace engine::render {

constexpr int kAtlasCells = 4;  // across and down

struct NumberAtlas {
  int size = 0;  // texels across and down
  std::vector<std::uint8_t> coverage;
};

NumberAtlas SetNumbers(int cell_size);

}  // namespace engine::render
