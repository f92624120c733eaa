/*
 * Turns one styled text item into a bitmap. RasteriseText takes a layout from LayOutText, sizes a
 * picture to hold both its ink and its logical box with room for the outline, then has Cairo
 * stroke the outline and paint the fill over it. The result also tells where the logical box lies
 * in the picture, so the text can be placed by its box rather than by the bitmap's edges.
 */
#include "engine/render/text_raster.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "engine/render/text_layout.h"

namespace engine::render {
namespace {

// Room around the ink for antialiasing, pixels.
constexpr int kPad = 1;
// No text picture grows past this side, pixels: the box bounds it long before.
constexpr int kMaxSide = 4096;

void SetColour(cairo_t* cr, platform::Rgba c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace

TextPicture RasteriseText(PangoContext* context, const ui::TextDraw& text, double scale) {
  TextPicture out;
  const LaidOutText laid = LayOutText(context, text, scale);
  const double outline = std::max(0.0, text.outline.width * scale);
  // An outline of 1.5 units at scale 2 is 3 pixels, so the picture grows by 4 on each side.
  const int grow = kPad + static_cast<int>(std::ceil(outline));
  const int left = std::min(laid.ink.x, laid.logical.x) - grow;
  const int top = std::min(laid.ink.y, laid.logical.y) - grow;
  const int right =
      std::max(laid.ink.x + laid.ink.width, laid.logical.x + laid.logical.width) + grow;
  const int bottom =
      std::max(laid.ink.y + laid.ink.height, laid.logical.y + laid.logical.height) + grow;
  const int width = std::min(right - left, kMaxSide), height = std::min(bottom - top, kMaxSide);
  // Text of spaces alone has a logical size but no ink, and leaves here before any Cairo object
  // needs freeing.
  if (laid.ink.width <= 0 || laid.ink.height <= 0 || width <= 0 || height <= 0) return out;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -left, -top);
  pango_cairo_update_layout(cr, laid.layout.get());
  if (outline > 0 && text.outline.colour.a > 0) {
    // Half the stroke lies under the fill, so the visible outline is `outline` wide.
    pango_cairo_layout_path(cr, laid.layout.get());
    SetColour(cr, text.outline.colour);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_pattern_t* gradient = nullptr;
  if (text.gradient) {
    // The gradient spans the logical box rather than the ink, so a word without tall letters does
    // not squeeze it.
    const double y0 = laid.logical.y, y1 = laid.logical.y + laid.logical.height;
    gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    const platform::Rgba a = text.gradient->top, b = text.gradient->bottom;
    cairo_pattern_add_color_stop_rgba(gradient, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, gradient);
  } else {
    SetColour(cr, text.colour);
  }
  // Stroking clears the current point, which is where Pango places the layout's top left.
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, laid.layout.get());
  if (gradient) cairo_pattern_destroy(gradient);
  cairo_destroy(cr);
  out.bits = FromCairo(surface);
  cairo_surface_destroy(surface);
  out.logical_x = laid.logical.x - left;
  out.logical_y = laid.logical.y - top;
  out.logical_width = laid.logical.width;
  out.logical_height = laid.logical.height;
  return out;
}

}  // namespace engine::render
