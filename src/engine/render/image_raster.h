#pragma once
// Draws the pictures of image items at the pixel size they are shown at: SVG files, and emoji
// glyphs of the colour emoji font.

#include <pango/pango.h>

#include <filesystem>
#include <string>

#include "engine/render/image_bits.h"

namespace engine::render {

// Empty, with the reason in `error`, when the file cannot be read or drawn. The drawing keeps its
// proportions and is centred in the picture.
ImageBits RasteriseSvg(const std::filesystem::path& file, int width, int height,
                       std::string& error);

// The glyph as large as fits the picture, centred; a glyph without colours of its own is white,
// so that the item's tint colours it.
ImageBits RasteriseGlyph(PangoContext* context, const std::string& glyph, int width, int height);

}  // namespace engine::render
