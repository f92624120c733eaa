/*
 * Loads an XML file and keeps the offsets at which its lines start, so that pugixml's byte offsets
 * can be turned into line numbers for messages. The offsets are recorded before parsing, which
 * lets a parse error name its line as well.
 */
#include "engine/scene/xml_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/scene/asset_path.h"

namespace engine::scene {

XmlFile::XmlFile(std::string path, const std::string& text) : path_(std::move(path)) {
  line_starts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') line_starts_.push_back(i + 1);
  }
}

std::unique_ptr<XmlFile> XmlFile::Load(const std::filesystem::path& root, std::string_view path,
                                       std::string& error) {
  const auto file = AssetFile(root, path);
  if (!file) {
    error = std::string(path) + ": not a path under the assets folder";
    return nullptr;
  }
  // Binary mode keeps the bytes as they are on disk, so offsets and line starts agree.
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    error = std::string(path) + ": no such file";
    return nullptr;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The constructor is private, out of make_unique's reach.
  std::unique_ptr<XmlFile> parsed(new XmlFile(std::string(path), text));
  // load_buffer parses a copy of its own, so `text` may go when Load returns.
  const pugi::xml_parse_result result = parsed->document_.load_buffer(
      text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    error = parsed->path_ + ":" + std::to_string(parsed->LineAt(result.offset)) +
            ": malformed XML (" + result.description() + ")";
    return nullptr;
  }
  if (!parsed->Root()) {
    error = parsed->path_ + ": no element";
    return nullptr;
  }
  return parsed;
}

int XmlFile::LineAt(std::ptrdiff_t offset) const {
  // pugixml gives -1 for an unknown offset.
  if (offset < 0) return 0;
  const auto after =
      std::upper_bound(line_starts_.begin(), line_starts_.end(), static_cast<std::size_t>(offset));
  return static_cast<int>(after - line_starts_.begin());
}

int XmlFile::LineOf(pugi::xml_node node) const {
  return LineAt(node.offset_debug());
}

std::string XmlFile::At(pugi::xml_node node) const {
  return path_ + ":" + std::to_string(LineOf(node));
}

}  // namespace engine::scene
