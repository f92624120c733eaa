// Cloud save on a desktop: the backup file beside the record, a restore that keeps the record it
// replaces, and backups that are missing or unfit changing nothing.

#include "engine/device/cloud_backup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/json_record_storage.h"

namespace engine {
namespace {

class Quiet final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

// A record of one number that refuses a negative one, as the game's refuses a field of the
// wrong kind.
class Counter final : public platform::StoredRecord {
 public:
  void Save(platform::Tree& out) const override {
    out = platform::Tree::Object{{"coins", platform::Tree(coins)}};
  }
  // An empty answer means the record was taken. Both checks come before the assignment, so a
  // refused tree leaves coins as it was, which the unfit backups below depend on.
  std::string Load(const platform::Tree& stored) override {
    const platform::Tree* value = stored.Find("coins");
    if (value == nullptr || !value->IsNumber()) return "no coins";
    if (value->AsNumber() < 0) return "negative coins";
    coins = value->AsNumber();
    return {};
  }
  double coins = 500;
};

struct Rig {
  // Members are built in the order they are declared, so folder and log exist before storage and
  // cloud use them. The comma expression creates the directory before storage receives its path.
  // record comes last, so it is registered in the body, once it is built.
  Rig()
      : folder(std::filesystem::temp_directory_path() /
               ("baize-cloud-" + std::to_string(getpid()) + "-" + std::to_string(count++))),
        storage((std::filesystem::create_directories(folder), folder), log),
        cloud(storage, folder, log) {
    cloud.Register("record_userdata", record);
  }
  ~Rig() { std::filesystem::remove_all(folder); }

  std::string Read(const std::filesystem::path& file) const {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // restore reads it.
  void WriteBackup(const std::string& text) const { std::ofstream(cloud.BackupFile()) << text; }
  int Files() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
  }

  static inline int count = 0;
  std::filesystem::path folder;
  Quiet log;
  JsonRecordStorage storage;
  CloudBackup cloud;
  Counter record;
};

TEST(CloudBackup, ARestoreBringsTheBackedUpRecordBackAndKeepsTheOneItReplaced) {
  Rig rig;
  EXPECT_EQ(rig.cloud.BackUp(), "device_cloud_saved");
  // The backup holds 500; saving 7 afterwards makes the stored record differ from it, so the
  // restore has something to replace and to keep.
  rig.record.coins = 7;
  ASSERT_TRUE(rig.cloud.Save());
  EXPECT_EQ(rig.cloud.Restore(), "device_cloud_restored");
  EXPECT_EQ(rig.record.coins, 500);

  // A second storage on the same folder reads the record from disk, so a restore that changed just
  // the record in memory would fail here.
  Counter reloaded;
  JsonRecordStorage storage(rig.folder, rig.log);
  storage.Register("record_userdata", reloaded);
  storage.Load();
  EXPECT_EQ(reloaded.coins, 500) << "the restored record is the stored one";

  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(rig.folder)) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 is a prefix test: the name must begin with this text, whatever follows
    // it.
    if (name.rfind("record_userdata.json.replaced-", 0) != 0) continue;
    ++kept;
    EXPECT_NE(rig.Read(entry.path()).find("\"coins\": 7"), std::string::npos) << name;
  }
  EXPECT_EQ(kept, 1);
}

TEST(CloudBackup, AMissingOrUnfitBackupSaysSoAndChangesNothing) {
  struct Case {
    const char* backup;  // nullptr: no backup file
    const char* told;
  };
  // The rows go deeper step by step: no file, broken JSON, JSON that is no object, no record
  // inside, a record that is a bare number, and last a well-formed record that Counter::Load
  // itself refuses for being negative.
  const Case cases[] = {
      {nullptr, "device_cloud_missing"},
      {"{\"records\": {", "device_cloud_malformed"},
      {"[]", "device_cloud_malformed"},
      {R"({"records": {}})", "device_cloud_malformed"},
      {R"({"records": {"record_userdata": 3}})", "device_cloud_malformed"},
      {R"({"records": {"record_userdata": {"coins": -1}}})", "device_cloud_malformed"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.record.coins = 42;
    ASSERT_TRUE(rig.cloud.Save());
    if (c.backup != nullptr) rig.WriteBackup(c.backup);
    const std::string stored = rig.Read(rig.storage.CurrentFile("record_userdata"));
    // Counted after the backup is written, so that file is part of both counts and any extra one,
    // such as a kept copy of the record, shows as a difference.
    const int files = rig.Files();
    EXPECT_EQ(rig.cloud.Restore(), c.told) << (c.backup ? c.backup : "none");
    EXPECT_EQ(rig.record.coins, 42);
    EXPECT_EQ(rig.Read(rig.storage.CurrentFile("record_userdata")), stored);
    EXPECT_EQ(rig.Files(), files) << "no file is left behind";
  }
}

}  // namespace
}  // namespace engine
