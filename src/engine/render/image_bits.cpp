/*
 * Unpacks Cairo's pixel words into a tightly packed byte array, row by row, leaving the surface to
 * its caller.
 */
#include "engine/render/image_bits.h"

#include <cstring>

namespace engine::render {

ImageBits FromCairo(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  ImageBits bits;
  bits.width = cairo_image_surface_get_width(surface);
  bits.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  bits.rgba.resize(static_cast<std::size_t>(bits.width) * bits.height * 4);
  std::uint8_t* out = bits.rgba.data();
  for (int y = 0; y < bits.height; ++y) {
    // Rows are stepped by the stride, which may exceed width * 4.
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < bits.width; ++x, out += 4) {
      std::uint32_t pixel = 0;
      // Read as one native word, the shifts work in either byte order: 0x80402010 is stored as 40
      // 20 10 80.
      std::memcpy(&pixel, row + x * 4, 4);
      out[0] = static_cast<std::uint8_t>(pixel >> 16);
      out[1] = static_cast<std::uint8_t>(pixel >> 8);
      out[2] = static_cast<std::uint8_t>(pixel);
      out[3] = static_cast<std::uint8_t>(pixel >> 24);
    }
  }
  return bits;
}

}  // namespace engine::render
