/*
 * Turns an SVG file or a short glyph text into RGBA pixels. Both paths draw on a temporary Cairo
 * ARGB32 surface of the requested size, finish the drawing context, and have FromCairo copy the
 * pixels out before the surface is destroyed. An empty ImageBits stands for no picture; only the
 * SVG path also gives a reason.
 */
#include "engine/render/image_raster.h"

#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "engine/render/text_layout.h"
#include "engine/render/text_sanitise.h"

namespace engine::render {
namespace {

// A glyph's line fills this much of its box: an emoji's ink nearly fills its line, so it fills the
// box, while a symbol such as a cross keeps the modest size its font gives it.
constexpr double kGlyphFill = 0.9;
constexpr std::size_t kMaxGlyphChars = 16;

}  // namespace

ImageBits RasteriseSvg(const std::filesystem::path& file, int width, int height,
                       std::string& error) {
  GError* failure = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &failure);
  if (handle == nullptr) {
    // The text is copied into `error` before the GError that owns it is freed.
    error = failure != nullptr ? failure->message : "unreadable";
    if (failure) g_error_free(failure);
    return {};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &failure);
  if (!drawn) {
    error = failure != nullptr ? failure->message : "not drawn";
    if (failure) g_error_free(failure);
  }
  cairo_destroy(cr);
  // A failed drawing also comes through here, so the surface and the handle are released on both
  // outcomes.
  ImageBits bits = drawn ? FromCairo(surface) : ImageBits{};
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return bits;
}

ImageBits RasteriseGlyph(PangoContext* context, const std::string& glyph, int width, int height) {
  const GObjectPtr<PangoLayout> layout(pango_layout_new(context));
  PangoFontDescription* font =
      pango_font_description_from_string("Noto Color Emoji,Inter,WenQuanYi Micro Hei");
  pango_font_description_set_absolute_size(font, std::min(width, height) * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  bool cut = false;
  pango_layout_set_text(layout.get(), PlainText(glyph, kMaxGlyphChars, cut).c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout.get(), &ink, &logical);
  // Text without ink, such as a space, ends here before a surface is made.
  if (ink.width <= 0 || ink.height <= 0) return {};
  const double ink_w = static_cast<double>(ink.width) / PANGO_SCALE;
  const double ink_h = static_cast<double>(ink.height) / PANGO_SCALE;
  const double line_w = static_cast<double>(logical.width) / PANGO_SCALE;
  const double line_h = static_cast<double>(logical.height) / PANGO_SCALE;
  // The larger of ink and line counts on each axis, and the tighter axis decides. In a 100 x 100
  // box, ink of 110 x 100 in a line of 125 x 120 gives min(0.8, 0.83) * 0.9 = 0.72.
  const double fit =
      std::min({width / std::max(ink_w, line_w), height / std::max(ink_h, line_h)}) * kGlyphFill;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // Cairo applies the last transform first: the ink's centre moves to the origin, is scaled there,
  // then lands mid-picture.
  cairo_translate(cr, width / 2.0, height / 2.0);
  cairo_scale(cr, fit, fit);
  cairo_translate(cr, -(ink.x / static_cast<double>(PANGO_SCALE) + ink_w / 2),
                  -(ink.y / static_cast<double>(PANGO_SCALE) + ink_h / 2));
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  pango_cairo_update_layout(cr, layout.get());
  pango_cairo_show_layout(cr, layout.get());
  cairo_destroy(cr);
  ImageBits bits = FromCairo(surface);
  cairo_surface_destroy(surface);
  return bits;
}

}  // namespace engine::render
