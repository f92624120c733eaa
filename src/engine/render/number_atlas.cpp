/*
 * Draws the numbers centred in their cells on an 8-bit Cairo surface, then copies the pixels row
 * by row into a tightly packed array. The Cairo and Pango objects live only for the call and are
 * released by hand at its end.
 */
#include "engine/render/number_atlas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

namespace engine::render {

NumberAtlas SetNumbers(int cell_size) {
  NumberAtlas atlas;
  atlas.size = cell_size * kAtlasCells;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, atlas.size, atlas.size);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Inter Bold");
  pango_font_description_set_absolute_size(font, cell_size * 0.62 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  for (int number = 1; number <= 15; ++number) {
    pango_layout_set_text(layout, std::to_string(number).c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Column is the remainder and row the quotient: with 64-texel cells, 6 falls in column 2, row
    // 1, centred at (160, 96). The ball shader finds the cell by the same sums.
    const double cx = (number % kAtlasCells + 0.5) * cell_size;
    const double cy = (number / kAtlasCells + 0.5) * cell_size;
    // Taking off the ink offset centres the visible digits, not their line box.
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    pango_cairo_show_layout(cr, layout);
    if (number == 6 || number == 9) {
      // The bar that tells a 6 from a 9 on a rolling ball.
      cairo_rectangle(cr, cx - ink.width / 2.0, cy + ink.height / 2.0 + cell_size * 0.04, ink.width,
                      cell_size * 0.06);
      cairo_fill(cr);
    }
  }
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  atlas.coverage.resize(static_cast<std::size_t>(atlas.size * atlas.size));
  for (int y = 0; y < atlas.size; ++y) {
    for (int x = 0; x < atlas.size; ++x) {
      // Cairo may pad its rows, so the source steps by stride and the copy by size.
      atlas.coverage[static_cast<std::size_t>(y * atlas.size + x)] = data[y * stride + x];
    }
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return atlas;
}

}  // namespace engine::render
