#pragma once
// The texts of one language: id to text, read from a JSON object file.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class TextTable {
 public:
  // Reads the file; on failure the table is empty and the reason is returned.
  std::optional<std::string> Load(const std::filesystem::path& file);
  void Set(std::string id, std::string text) { texts_[std::move(id)] = std::move(text); }
  const std::string* Find(std::string_view id) const;
  std::vector<std::string> Ids() const;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine::ui
