#pragma once
// Draws a text item into a picture at the pixel size it is shown at: outline under the fill,
// flat colour or vertical gradient, colour emoji in their own colours.

#include <pango/pango.h>

#include "engine/render/image_bits.h"
#include "engine/ui/draw_list.h"

namespace engine::render {

struct TextPicture {
  ImageBits bits;
  // Where the text's logical box lies in the picture, and its size, pixels.
  int logical_x = 0, logical_y = 0, logical_width = 0, logical_height = 0;
};

// `scale`: pixels per screen unit. Empty when nothing would show.
TextPicture RasteriseText(PangoContext* context, const ui::TextDraw& text, double scale);

}  // namespace engine::render
