#pragma once
// The cloth's fibre: a tiling grey noise, painted once at start-up and sampled by the cloth.

#include <cstdint>
#include <vector>

namespace engine::render {

// size x size texels, one byte each, tiling in both directions; the same for the same size.
std::vector<std::uint8_t> PaintNap(int size);

}  // namespace engine::render
