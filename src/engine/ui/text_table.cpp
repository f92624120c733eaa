#include "engine/ui/text_table.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine::ui {

std::optional<std::string> TextTable::Load(const std::filesystem::path& file) {
  texts_.clear();
  std::ifstream in(file);
  if (!in) return "texts " + file.string() + ": cannot be read";
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) return "texts " + file.string() + ": not a JSON object";
  for (const auto& [id, text] : doc.items()) {
    if (!text.is_string()) return "texts " + file.string() + ": " + id + " is no text";
    texts_[id] = text.get<std::string>();
  }
  return std::nullopt;
}

const std::string* TextTable::Find(std::string_view id) const {
  const auto it = texts_.find(id);
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace engine::ui

namespace engine::ui {

std::vector<std::string> TextTable::Ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, text] : texts_) ids.push_back(id);
  return ids;
}

}  // namespace engine::ui
