// Kills a process that saves a record in a loop, at many random moments, and checks after each
// kill that the folder loads as one of the states it saved.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/storage/json_record_storage.h"
#include "engine/storage/temp_folder.h"
#include "engine/storage/tree_json.h"
#include "engine/system/random_source.h"
#include "tools/soak_record.h"

#ifndef BAIZE_RECORD_SOAK
#error "BAIZE_RECORD_SOAK must name the record_soak program"
#endif

extern char** environ;

namespace engine {
namespace {

constexpr int kKills = 200;
// Start-up and the first load take a few milliseconds and a save of the soak record some more,
// so kills up to this late land in loads, writes, syncs and renames alike.
constexpr double kMaxDelaySeconds = 0.04;

class Collector final : public platform::Log {
 public:
  void Print(std::string_view line) override { text += std::string(line) + "\n"; }
  std::string text;
};

pid_t StartSoak(const std::filesystem::path& folder) {
  const std::string program = BAIZE_RECORD_SOAK;
  const std::string argument = folder.string();
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

// The counter a file holds when it is a complete saved state; nullopt when the file is absent.
// A torn or mixed file fails the test.
std::optional<std::int64_t> CounterIn(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return std::nullopt;
  std::string error;
  const std::optional<platform::Tree> tree = TreeFromJsonText(ReadFile(file), error);
  soak::SoakRecord record;
  const std::string refused = tree ? record.Load(*tree) : error;
  EXPECT_EQ(refused, "") << file.filename();
  return record.counter;
}

bool AnySetAside(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".broken-") != std::string::npos) return true;
  }
  return false;
}

TEST(RecordKill, EveryKillLeavesASavedState) {
  TempFolder folder;
  RandomSource random(0x5eed2024);
  Collector unused;
  const JsonRecordStorage paths(folder.path(), unused);
  const std::filesystem::path current = paths.CurrentFile(soak::kRecordName);
  const std::filesystem::path backup = paths.BackupFile(soak::kRecordName);
  const std::filesystem::path temp = paths.TempFile(soak::kRecordName);

  std::int64_t last = 0;
  int inside_a_write = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t pid = StartSoak(folder.path());
    ASSERT_GT(pid, 0) << "cannot start " << BAIZE_RECORD_SOAK;
    std::this_thread::sleep_for(std::chrono::duration<double>(random.Uniform() * kMaxDelaySeconds));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the soak program stopped by itself";
    ::kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (std::filesystem::exists(temp)) ++inside_a_write;

    // The current file is never torn, and the backup is the state just before it.
    const std::optional<std::int64_t> in_current = CounterIn(current);
    const std::optional<std::int64_t> in_backup = CounterIn(backup);
    if (in_current && in_backup) {
      EXPECT_EQ(*in_backup, *in_current - 1);
    }

    Collector log;
    JsonRecordStorage storage(folder.path(), log);
    soak::SoakRecord record;
    storage.Register(soak::kRecordName, record);
    storage.Load();
    ASSERT_EQ(log.text.find("set aside"), std::string::npos) << log.text;
    ASSERT_FALSE(AnySetAside(folder.path())) << "the soak program found a broken copy";
    EXPECT_EQ(record.counter, in_current.value_or(in_backup.value_or(0)));
    // Each start continues from what it loaded, so a load below the last one is a lost save.
    ASSERT_GE(record.counter, last) << log.text;
    last = record.counter;
  }
  RecordProperty("kills_inside_a_write", inside_a_write);
  RecordProperty("last_counter", static_cast<int>(last));
  EXPECT_GT(inside_a_write, 0) << "no kill landed inside a write";
  EXPECT_GT(last, kKills) << "the saves hardly got going";
}

}  // namespace
}  // namespace engine
