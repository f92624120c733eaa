/*
 * Loads XML files and turns attribute text into values. XmlFile keeps the raw text beside the
 * parsed document, since the parser gives byte offsets and lines are found by counting newlines up
 * to them. The value readers return nullopt for text they cannot take in full and leave the report
 * to the caller, who knows the node.
 */
#include "engine/ui/layout_xml.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace engine::ui {

std::optional<XmlFile> XmlFile::Load(const std::filesystem::path& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = file.string() + ": cannot be read";
    return std::nullopt;
  }
  XmlFile xml;
  xml.name_ = file;
  std::stringstream text;
  text << in.rdbuf();
  xml.text_ = text.str();
  // On the heap, so that node handles stay valid when the XmlFile is moved into its final place.
  xml.document_ = std::make_shared<pugi::xml_document>();
  const pugi::xml_parse_result result =
      xml.document_->load_buffer(xml.text_.data(), xml.text_.size());
  if (!result) {
    const auto end =
        xml.text_.begin() +
        std::min<std::ptrdiff_t>(result.offset, static_cast<std::ptrdiff_t>(xml.text_.size()));
    const auto line = 1 + std::count(xml.text_.begin(), end, '\n');
    problem = file.string() + ":" + std::to_string(line) + ": " + result.description();
    return std::nullopt;
  }
  return xml;
}

std::string XmlFile::Where(const pugi::xml_node& node) const {
  const std::ptrdiff_t offset =
      std::clamp<std::ptrdiff_t>(node.offset_debug(), 0, static_cast<std::ptrdiff_t>(text_.size()));
  const auto line = 1 + std::count(text_.begin(), text_.begin() + offset, '\n');
  return name_.filename().string() + ":" + std::to_string(line);
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12px" stops early and is refused, as are an empty text and
  // a leading space or plus sign.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

platform::Tree ParseProperty(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  if (auto number = ParseNumber(text)) return *number;
  return std::string(text);
}

std::optional<platform::Vec2> ParsePair(std::string_view text) {
  // Exactly one space may part the numbers. In "10  20" the second part starts with a space, which
  // ParseNumber refuses.
  const auto space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto x = ParseNumber(text.substr(0, space));
  const auto y = ParseNumber(text.substr(space + 1));
  if (!x || !y) return std::nullopt;
  return platform::Vec2{*x, *y};
}

std::optional<platform::Rgba> ParseColour(const Theme& theme, std::string_view text) {
  // Theme names are tried first, so a token wins over the hex reading.
  const auto it = theme.colours.find(text);
  if (it != theme.colours.end()) return it->second;
  return ParseHexColour(text);
}

std::optional<platform::Rgba> ParseHexColour(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  double parts[4] = {1, 1, 1, 1};
  // Two digits for each part: 7 characters give three rounds and leave alpha at 1, 9 give four.
  // "#ff8000" becomes 1, about 0.502, 0 and 1.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* from = text.data() + 1 + i * 2;
    const auto [end, error] = std::from_chars(from, from + 2, value, 16);
    if (error != std::errc{} || end != from + 2) return std::nullopt;
    parts[i] = value / 255.0;
  }
  return platform::Rgba{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine::ui
