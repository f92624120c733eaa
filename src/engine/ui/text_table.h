#pragma once
// The texts of one language: id to text, read from the JSON object files of the language's
// folder, one file for each part of the game.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class TextTable {
 public:
  // Reads one file; on failure the table is empty and the reason is returned.
  std::optional<std::string> Load(const std::filesystem::path& file);
  // Reads every .json file of the folder, in name order, into one table; an id given twice keeps
  // its first text. Each file that cannot be read and each id given twice is one problem.
  std::vector<std::string> LoadFolder(const std::filesystem::path& folder);
  void Set(std::string id, std::string text) { texts_[std::move(id)] = std::move(text); }
  const std::string* Find(std::string_view id) const;
  std::vector<std::string> Ids() const;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine::ui
