/*
 * Keeps the texts of a language in a map sorted by id and fills it from JSON files. LoadFolder
 * reads each file into a table of its own and merges them, so a file that fails adds nothing to
 * the result. Failures come back as sentences for the caller to report.
 */
#include "engine/ui/text_table.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine::ui {

std::optional<std::string> TextTable::Load(const std::filesystem::path& file) {
  texts_.clear();
  std::ifstream in(file);
  if (!in) return "texts " + file.string() + ": cannot be read";
  // With exceptions turned off, broken JSON yields a discarded value, which is no object and so
  // fails the next check.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) return "texts " + file.string() + ": not a JSON object";
  for (const auto& [id, text] : doc.items()) {
    if (!text.is_string()) return "texts " + file.string() + ": " + id + " is no text";
    texts_[id] = text.get<std::string>();
  }
  return std::nullopt;
}

std::vector<std::string> TextTable::LoadFolder(const std::filesystem::path& folder) {
  texts_.clear();
  std::vector<std::string> problems;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // A missing folder and one without .json files end alike: an empty table and one problem.
  if (error || files.empty()) return {"texts " + folder.string() + ": no language files"};
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string, std::less<>> from;  // id to the file that gave it
  for (const std::filesystem::path& file : files) {
    TextTable part;
    if (auto failure = part.Load(file)) {
      problems.push_back(std::move(*failure));
      continue;
    }
    const std::string name = file.filename().string();
    for (auto& [id, text] : part.texts_) {
      // `emplace` leaves an existing entry alone, so `at` then points to the file that came first.
      // If a.json and b.json both give "ok", the text of a.json stays and the problem names both.
      const auto [at, added] = from.emplace(id, name);
      if (!added) {
        problems.push_back("texts " + name + ": " + id + " is given in " + at->second + " too");
        continue;
      }
      texts_.emplace(id, std::move(text));
    }
  }
  return problems;
}

// The pointer leads into the table and holds until the next Load or LoadFolder clears it. Null
// means the id is unknown.
const std::string* TextTable::Find(std::string_view id) const {
  const auto it = texts_.find(id);
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace engine::ui

namespace engine::ui {

// The ids come out sorted, as the map keeps them.
std::vector<std::string> TextTable::Ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, text] : texts_) ids.push_back(id);
  return ids;
}

}  // namespace engine::ui
