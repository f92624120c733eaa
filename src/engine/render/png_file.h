#pragma once
// Writes a picture to a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

// rgba: width x height pixels, top row first, 4 bytes each. False, with the reason, on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine::render
