#pragma once
// A data file under the assets root, parsed, that can name the line of any of its elements.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {

class XmlFile {
 public:
  // nullptr when the file is missing or malformed; `error` then names the file, and for a
  // malformed file the line ("scene/a.lv:7: ...").
  static std::unique_ptr<XmlFile> Load(const std::filesystem::path& root, std::string_view path,
                                       std::string& error);

  const std::string& Path() const { return path_; }
  pugi::xml_node Root() const { return document_.document_element(); }
  // Lines count from 1; 0 when the element's place is unknown.
  int LineOf(pugi::xml_node node) const;
  // "path:line", for messages.
  std::string At(pugi::xml_node node) const;

 private:
  XmlFile(std::string path, const std::string& text);
  int LineAt(std::ptrdiff_t offset) const;

  std::string path_;
  std::vector<std::size_t> line_starts_;  // byte offset of each line's first character
  pugi::xml_document document_;
};

}  // namespace engine::scene
