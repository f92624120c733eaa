/*
 * Copies the registered records into one JSON file and brings them back from it. BackUp saves each
 * record into a tree and replaces the file in one go. Restore first reads and converts the copy of
 * every registered record, and only then goes through the records, writing the present state to a
 * file of its own before loading the copy. Both end in Tell, which logs the outcome and hands back
 * the text id for the player.
 */
#include "engine/device/cloud_backup.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/storage/durable_files.h"
#include "engine/storage/tree_json.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxBackupBytes = 64 * 1024 * 1024;  // as a stored record
constexpr int kMaxKeptNames = 99;                          // names tried for one kept record

// Writes a new file under a free name made from `stem`; the name it took, or nothing.
std::optional<std::filesystem::path> WriteNew(const std::string& stem, const std::string& text,
                                              std::string& error) {
  // The text is written in full under a temporary name first, so the final name appears only with
  // complete contents.
  const std::filesystem::path temp = stem + ".tmp";
  if (error = files::WriteSynced(temp, text); !error.empty()) return std::nullopt;
  // The first try is the bare stem, later ones add -2, -3 and so on up to -99. A taken name leads
  // to the next try, while a failed move ends the loop, since another name would not help.
  for (int attempt = 1; attempt <= kMaxKeptNames; ++attempt) {
    const std::filesystem::path name =
        attempt == 1 ? std::filesystem::path(stem)
                     : std::filesystem::path(stem + "-" + std::to_string(attempt));
    const files::MoveResult moved = files::RenameNoReplace(temp, name, error);
    if (moved == files::MoveResult::kMoved) return name;
    if (moved == files::MoveResult::kFailed) break;
  }
  if (error.empty()) error = "every name for it is taken";
  files::Remove(temp);
  return std::nullopt;
}

}  // namespace

CloudBackup::CloudBackup(platform::RecordStorage& storage, std::filesystem::path folder,
                         platform::Log& log)
    : storage_(storage), folder_(std::move(folder)), log_(log) {}

// Records are held by pointer and not owned, so they must outlive this object. Registering a known
// name again swaps the pointer and keeps its place in the list, so a name never stands there
// twice.
void CloudBackup::Register(std::string_view name, platform::StoredRecord& record) {
  storage_.Register(name, record);
  for (auto& [known, held] : records_) {
    if (known == name) {
      held = &record;
      return;
    }
  }
  records_.emplace_back(std::string(name), &record);
}

// Gives the id back so that a caller can log and return in one statement.
std::string CloudBackup::Tell(std::string text_id, const std::string& line) {
  log_.Print("cloud: " + line);
  return text_id;
}

std::string CloudBackup::BackUp() {
  json records = json::object();
  for (const auto& [name, record] : records_) {
    platform::Tree tree;
    record->Save(tree);
    records[name] = TreeToJson(tree);
  }
  const json backup{{"records", records}};
  // With the default handler dump throws on text that is not valid UTF-8; replace writes a
  // substitute character instead, so one bad string cannot stop the backup.
  const std::string text = backup.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (const std::string error = files::ReplaceSynced(BackupFile(), text); !error.empty())
    return Tell("device_cloud_save_failed", "the backup was not written: " + error);
  return Tell("device_cloud_saved", "the record was backed up to " + BackupFile().string());
}

std::string CloudBackup::Restore() {
  const files::ReadResult read = files::ReadWhole(BackupFile(), kMaxBackupBytes);
  if (read.status == files::ReadResult::kMissing)
    return Tell("device_cloud_missing", "no backup to restore: " + BackupFile().string() +
                                            " does not exist; nothing changed");
  if (read.status == files::ReadResult::kFailed)
    return Tell("device_cloud_malformed",
                "the backup cannot be read (" + read.error + "); nothing changed");
  // Parsing without exceptions turns bad JSON into a discarded value, which is tested below.
  const json backup = json::parse(read.bytes, nullptr, false);
  const auto malformed = [&](const std::string& why) {
    return Tell("device_cloud_malformed",
                "the backup " + BackupFile().string() + " " + why + "; nothing changed");
  };
  if (backup.is_discarded()) return malformed("is not valid JSON");
  // The order matters: on a const json, operator[] needs the key to exist, so contains has to be
  // asked first.
  if (!backup.is_object() || !backup.contains("records") || !backup["records"].is_object())
    return malformed("holds no records");

  // All copies are gathered before the first record is touched, so a missing or too deeply nested
  // one ends the restore early. Entries in the backup under names the game has not registered are
  // ignored.
  std::vector<std::pair<platform::StoredRecord*, platform::Tree>> copies;
  for (const auto& [name, record] : records_) {
    const auto copy = backup["records"].find(name);
    if (copy == backup["records"].end() || !copy->is_object()) return malformed("holds no " + name);
    std::optional<platform::Tree> tree = TreeFromJson(*copy);
    if (!tree) return malformed("nests " + name + " too deeply");
    copies.emplace_back(record, std::move(*tree));
  }

  for (std::size_t i = 0; i < copies.size(); ++i) {
    // Copies were added in the order of records_, one for each entry, so the same index fits both.
    const std::string& name = records_[i].first;
    platform::StoredRecord& record = *copies[i].first;
    platform::Tree current;
    // The present state has to be saved and kept before Load, which may overwrite it.
    record.Save(current);
    std::string error;
    const std::optional<std::filesystem::path> kept =
        WriteNew((folder_ / (name + ".json.replaced-" + files::LocalStamp())).string(),
                 TreeToJsonText(current, 2) + "\n", error);
    if (!kept)
      return Tell("device_cloud_restore_failed",
                  "the record to be replaced could not be kept (" + error + "); nothing changed");
    std::string refused;
    // A record can refuse its copy by returning a reason or by throwing; both end up in `refused`.
    try {
      refused = record.Load(copies[i].second);
    } catch (const std::exception& ex) {
      refused = ex.what();
    }
    if (!refused.empty()) {
      // No record was replaced by this copy, so the file kept for it has no use.
      files::Remove(*kept);
      return malformed("holds a " + name + " the game refuses (" + refused + ")");
    }
    log_.Print("cloud: the replaced " + name + " is kept as " + kept->filename().string());
  }
  // The records in memory are the restored ones by now, so a failed store gets its own text id
  // rather than the one for a failed restore.
  if (!storage_.Save())
    return Tell("device_cloud_restore_unsaved",
                "the record was restored but could not be stored; it is lost at exit unless the "
                "next save succeeds");
  return Tell("device_cloud_restored", "the record was restored from " + BackupFile().string());
}

}  // namespace engine
