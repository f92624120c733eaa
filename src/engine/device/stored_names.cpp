/*
 * Loads a set of names from a JSON array once, at construction, and writes the whole set back on
 * Save. Changes in between live in memory only, so a caller must save to keep them.
 */
#include "engine/device/stored_names.h"

#include <nlohmann/json.hpp>

#include "engine/storage/durable_files.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;

}  // namespace

StoredNames::StoredNames(const std::filesystem::path& folder, std::string_view file_name,
                         platform::Log& log, std::string_view unreadable, Normal normal) {
  if (folder.empty()) return;
  file_ = folder / file_name;
  const files::ReadResult read = files::ReadWhole(file_, kMaxFileBytes);
  if (read.status == files::ReadResult::kMissing) return;
  // Parsing without exceptions turns bad JSON into a non-array, so it ends in the same log line as
  // a failed read.
  const nlohmann::json stored = read.status == files::ReadResult::kRead
                                    ? nlohmann::json::parse(read.bytes, nullptr, false)
                                    : nlohmann::json();
  if (!stored.is_array()) {
    log.Print(unreadable);
    return;
  }
  for (const nlohmann::json& name : stored) {
    // Entries that are no strings are skipped and vanish at the next save.
    if (!name.is_string()) continue;
    const std::string& text = name.get_ref<const std::string&>();
    names_.insert(normal == nullptr ? text : normal(text));
  }
}

std::string StoredNames::Save() const {
  if (file_.empty()) return {};
  // Invalid UTF-8 is replaced, where the default handler would throw.
  const std::string text =
      nlohmann::json(names_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  return files::ReplaceSynced(file_, text);
}

}  // namespace engine
