#pragma once
// A set of names kept in a file of the data folder, apart from the player record, as a JSON array
// of strings: the install rewards paid, the gift codes redeemed. A missing file holds no names; one
// that cannot be read is logged, counts as empty and is replaced at the next save.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"

namespace engine {

class StoredNames {
 public:
  // Turns a name read from the file into the form it is kept in.
  using Normal = std::string (*)(std::string_view);

  // Reads `folder`/`file_name` at once, logging `unreadable` when it holds no array of names, and
  // passing every name read through `normal` when one is given. An empty folder keeps the names
  // for this run only; the log is not kept.
  StoredNames(const std::filesystem::path& folder, std::string_view file_name, platform::Log& log,
              std::string_view unreadable, Normal normal = nullptr);

  bool Contains(std::string_view name) const { return names_.count(name) > 0; }
  void Add(std::string name) { names_.insert(std::move(name)); }
  void Remove(const std::string& name) { names_.erase(name); }

  // Replaces the file with the names as they are now. Returns "" or why it could not.
  std::string Save() const;

 private:
  std::filesystem::path file_;  // empty: this run only
  std::set<std::string, std::less<>> names_;
};

}  // namespace engine
