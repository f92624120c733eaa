#pragma once
// Record storage in a data folder, one JSON file per record.
//
// A record named N is kept as N.json; the copy it replaced as N.json.bak. A save writes
// N.json.tmp and syncs it, renames N.json to N.json.bak, renames N.json.tmp to N.json and syncs
// the folder. A crash at any moment leaves either N.json or, between the two renames, only
// N.json.bak holding a complete record, and the load falls back to the backup by itself.
//
// A copy that cannot be used (missing pieces, not JSON, refused by the record) is renamed to
// its own name plus ".broken-YYYYMMDD-HHMMSS" (and "-2", "-3", ... when that is taken), never
// overwritten, and the log says so.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/record_storage.h"

namespace engine {

class JsonRecordStorage final : public platform::RecordStorage {
 public:
  // A stored copy larger than this is not read: no record comes near it, and reading an
  // arbitrary file whole must not exhaust memory.
  static constexpr std::size_t kMaxRecordBytes = 64 * 1024 * 1024;

  // The folder must exist; the log stays referenced for the storage's lifetime.
  JsonRecordStorage(std::filesystem::path folder, platform::Log& log);

  // `name` is a plain file name without extension; registering it again replaces the record.
  void Register(std::string_view name, platform::StoredRecord& record) override;

  // Writes every record, going on past a failure. False when any failed; that record's files
  // are then as they were, except when only the final sync of the folder failed: the new copy
  // is then in place but may not survive a power cut.
  bool Save() override;

  void Load() override;

  std::filesystem::path CurrentFile(std::string_view name) const;
  std::filesystem::path BackupFile(std::string_view name) const;
  std::filesystem::path TempFile(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    platform::StoredRecord* record;
    // A copy was found unusable and could not be set aside; the next save must not replace it,
    // so it sets it aside first or fails.
    bool current_broken = false;
    bool backup_broken = false;
  };

  enum class Outcome { kAdopted, kMissing, kSetAside, kBrokenInPlace };

  bool SaveOne(Entry& entry);
  void LoadOne(Entry& entry);
  Outcome LoadCopy(Entry& entry, const std::filesystem::path& file);
  // Moves an unusable copy to a free name; returns false (and logs) when it cannot.
  bool SetAside(const std::filesystem::path& file, const std::string& problem);
  void Print(const std::string& line);

  std::filesystem::path folder_;
  platform::Log& log_;
  std::vector<Entry> entries_;
};

}  // namespace engine
