#pragma once
// The phone's cloud save, on a desktop: a backup file in the data folder. A back-up writes every
// record as it stands in the game now; a restore reads the backup, lets each record check and
// adopt its copy, keeps the record it replaced in a file beside it, and stores the restored one.
// It stands between the game and record storage, so that it knows the game's records.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/record_storage.h"

namespace engine {

class CloudBackup final : public platform::RecordStorage {
 public:
  static constexpr const char* kFileName = "cloud_backup.json";

  // `storage` and `log` stay referenced; the folder must exist.
  CloudBackup(platform::RecordStorage& storage, std::filesystem::path folder, platform::Log& log);

  void Register(std::string_view name, platform::StoredRecord& record) override;
  bool Save() override { return storage_.Save(); }
  void Load() override { storage_.Load(); }

  // Each tells the player what happened, as a text id ("device_cloud_saved", ...), and logs it.
  // Nothing changes unless it succeeds.
  std::string BackUp();
  std::string Restore();

  std::filesystem::path BackupFile() const { return folder_ / kFileName; }

 private:
  std::string Tell(std::string text_id, const std::string& line);

  platform::RecordStorage& storage_;
  std::filesystem::path folder_;
  platform::Log& log_;
  std::vector<std::pair<std::string, platform::StoredRecord*>> records_;
};

}  // namespace engine
