/*
 * Checks the pixel count, opens the file and hands the pixels to libpng's simplified API, which
 * reports failure through the image's message.
 */
#include "engine/render/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine::render {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // The signs are tested first because a negative int would turn into a huge size_t in the
  // product.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "picture size does not match its pixels";
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    error = "cannot open " + path + " for writing";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are tightly packed.
  if (!png_image_write_to_stdio(&image, file.get(), 0, rgba.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  return true;
}

}  // namespace engine::render
