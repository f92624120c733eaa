#include "engine/render/text_layout.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/text_sanitise.h"

namespace engine::render {
namespace {

// A plain line never needs more than this to fill the widest box; more would only cost layout.
constexpr std::size_t kMaxPlainChars = 1024;
// Rich text is written by us, so this only guards against a runaway string.
constexpr std::size_t kMaxMarkupBytes = 16384;
// Chinese after the Latin face. The emoji face is left to the font map's own fallback: named
// here, it would be asked first for the digits, which it also holds, and set every number in
// its grey keycap figures.
constexpr const char* kFallbacks = ",WenQuanYi Micro Hei";
// Below this size in screen units the lighter weight reads better.
constexpr double kCaptionSize = 18;

PangoFontDescription* FontFor(const ui::TextDraw& text, double scale) {
  PangoFontDescription* font =
      pango_font_description_from_string(text.font.empty() ? "Inter" : text.font.c_str());
  const char* family = pango_font_description_get_family(font);
  const std::string families = std::string(family != nullptr ? family : "Inter") + kFallbacks;
  pango_font_description_set_family(font, families.c_str());
  // A description read from a string always has a weight; the regular one stands for "none given".
  if (pango_font_description_get_weight(font) == PANGO_WEIGHT_NORMAL) {
    pango_font_description_set_weight(
        font, text.size < kCaptionSize ? PANGO_WEIGHT_MEDIUM : PANGO_WEIGHT_SEMIBOLD);
  }
  pango_font_description_set_absolute_size(font, std::max(1.0, text.size * scale) * PANGO_SCALE);
  return font;
}

PangoAlignment AlignmentOf(int align) {
  if (align < 0) return PANGO_ALIGN_LEFT;
  if (align > 0) return PANGO_ALIGN_RIGHT;
  return PANGO_ALIGN_CENTER;
}

// Sets the layout's content; true when some of it was left out for length.
bool SetContent(PangoLayout* layout, const ui::TextDraw& text) {
  bool cut = false;
  if (text.plain) {
    pango_layout_set_text(layout, PlainText(text.text, kMaxPlainChars, cut).c_str(), -1);
    return cut;
  }
  std::string markup = text.text;
  if (markup.size() > kMaxMarkupBytes) {
    markup.resize(kMaxMarkupBytes);
    cut = true;
  }
  if (pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr)) {
    pango_layout_set_markup(layout, markup.c_str(), -1);
    return cut;
  }
  // Markup that does not read is shown as its characters, line breaks kept.
  std::string shown;
  for (std::size_t start = 0; start <= markup.size();) {
    std::size_t end = markup.find('\n', start);
    if (end == std::string::npos) end = markup.size();
    bool line_cut = false;
    if (start > 0) shown += '\n';
    shown +=
        PlainText(std::string_view(markup).substr(start, end - start), kMaxPlainChars, line_cut);
    cut = cut || line_cut;
    start = end + 1;
  }
  pango_layout_set_text(layout, shown.c_str(), -1);
  return cut;
}

// The Chinese face has one weight. Asked for a heavier one it is drawn emboldened, so that a
// Chinese title or button stands out as an English one does (the font configuration embolden
// only from bold up, and the pages' headings are semi-bold).
constexpr const char* kEmboldenChinese = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family"><string>WenQuanYi Micro Hei</string></test>
    <test target="pattern" name="weight" compare="more_eq"><int>180</int></test>
    <test name="weight" compare="less"><int>180</int></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>)";

PangoFontMap* FontMap() {
  static PangoFontMap* map = [] {
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    if (FcConfigParseAndLoadFromMemory(
            FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kEmboldenChinese), FcTrue) &&
        PANGO_IS_FC_FONT_MAP(fonts)) {
      pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fonts));
    }
    return fonts;
  }();
  return map;
}

}  // namespace

GObjectPtr<PangoContext> NewTextContext() {
  PangoContext* context = pango_font_map_create_context(FontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  return GObjectPtr<PangoContext>(context);
}

LaidOutText LayOutText(PangoContext* context, const ui::TextDraw& text, double scale) {
  LaidOutText out;
  out.layout.reset(pango_layout_new(context));
  PangoLayout* layout = out.layout.get();
  PangoFontDescription* font = FontFor(text, scale);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);

  const double box_width = std::max(1.0, std::floor(text.box.size.x * scale));
  const double box_height = std::max(1.0, std::floor(text.box.size.y * scale));
  pango_layout_set_width(layout, static_cast<int>(box_width * PANGO_SCALE));
  pango_layout_set_alignment(layout, AlignmentOf(text.align));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  if (text.plain) {
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  } else {
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_height(layout, static_cast<int>(box_height * PANGO_SCALE));
  }
  const bool cut = SetContent(layout, text);
  pango_layout_get_pixel_extents(layout, &out.ink, &out.logical);
  out.overflows = cut || pango_layout_is_ellipsized(layout) || out.logical.width > box_width ||
                  out.logical.height > box_height;
  return out;
}

}  // namespace engine::render
