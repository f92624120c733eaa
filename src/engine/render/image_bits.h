#pragma once
// A picture on the CPU, ready to upload: premultiplied RGBA, 4 bytes a pixel, top row first.

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace engine::render {

struct ImageBits {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Copies a Cairo ARGB32 surface (premultiplied, native byte order) into RGBA bytes.
ImageBits FromCairo(cairo_surface_t* surface);

}  // namespace engine::render
