#pragma once
// What the layout readers share: one XML file with its line numbers, and the readers of values.

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/theme.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace engine::ui {

// A parsed file; a problem names the file and the line of the node it is about.
class XmlFile {
 public:
  // nullopt and a problem when the file cannot be read or is broken.
  static std::optional<XmlFile> Load(const std::filesystem::path& file, std::string& problem);

  const pugi::xml_document& Document() const { return *document_; }
  std::string Where(const pugi::xml_node& node) const;

 private:
  std::filesystem::path name_;
  std::string text_;
  std::shared_ptr<pugi::xml_document> document_;
};

// A property keeps its kind: a number or a flag when it reads as one, else text.
platform::Tree ParseProperty(std::string_view text);
// "x y" in client units.
std::optional<platform::Vec2> ParsePair(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);
// A colour token of the theme or a hex colour.
std::optional<platform::Rgba> ParseColour(const Theme& theme, std::string_view text);

}  // namespace engine::ui
