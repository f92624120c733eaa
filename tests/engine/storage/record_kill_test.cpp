// Kills a process that saves a record in a loop, at many random moments, and checks after each
// kill that the folder loads as one of the states it saved.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kKills = 200;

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

// False when the program had stopped by itself before the kill.
bool KillSoak(pid_t pid) {
  int status = 0;
  const bool running = waitpid(pid, &status, WNOHANG) == 0;
  if (running) ::kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return running;
}

std::int64_t LoadCounter(const std::filesystem::path& folder, Collector& log) {
  JsonRecordStorage storage(folder, log);
  soak::SoakRecord record;
  storage.Register(soak::kRecordName, record);
  storage.Load();
  return record.counter;
}

// The counter a file holds; nullopt when the file is absent. A torn or mixed file fails the test.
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

// The latest moment worth a kill on this machine: time for a start and a first save twice over,
// and four saves more. Kills then land in start-ups, loads, writes, syncs and renames, and most
// runs get a few saves done. A sanitizer build is many times slower than a release build, so
// the pace is measured rather than assumed.
Seconds LatestKill() {
  TempFolder scratch;
  const std::filesystem::path current = scratch.path() / (std::string(soak::kRecordName) + ".json");
  const Clock::time_point start = Clock::now();
  const pid_t pid = StartSoak(scratch.path());
  while (!std::filesystem::exists(current) && Clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const Seconds first_save = Clock::now() - start;
  const Seconds watched(0.2);
  std::this_thread::sleep_for(watched);
  KillSoak(pid);
  Collector log;
  const std::int64_t saves = LoadCounter(scratch.path(), log);
  const Seconds per_save = watched / static_cast<double>(std::max<std::int64_t>(saves - 1, 1));
  return 2 * first_save + 4 * per_save;
}

TEST(RecordKill, EveryKillLeavesASavedState) {
  TempFolder folder;
  RandomSource random(0x5eed2024);
  const std::string name = soak::kRecordName;
  const std::filesystem::path current = folder.path() / (name + ".json");
  const std::filesystem::path backup = folder.path() / (name + ".json.bak");
  const std::filesystem::path temp = folder.path() / (name + ".json.tmp");
  const Seconds latest = LatestKill();
  RecordProperty("latest_kill_ms", static_cast<int>(latest.count() * 1000));

  std::int64_t last = 0;
  int inside_a_write = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t pid = StartSoak(folder.path());
    ASSERT_GT(pid, 0) << "cannot start " << BAIZE_RECORD_SOAK;
    std::this_thread::sleep_for(random.Uniform() * latest);
    ASSERT_TRUE(KillSoak(pid)) << "the soak program stopped by itself";
    if (std::filesystem::exists(temp)) ++inside_a_write;

    // A present current file is complete and loads silently; the backup is the state just
    // before it. Without a current file (killed between the two renames) the backup loads.
    const bool had_current = std::filesystem::exists(current);
    const std::optional<std::int64_t> in_backup = CounterIn(backup);
    Collector log;
    const std::int64_t loaded = LoadCounter(folder.path(), log);
    ASSERT_FALSE(AnySetAside(folder.path())) << log.text;
    if (had_current) {
      ASSERT_EQ(log.text, "");
      if (in_backup) {
        EXPECT_EQ(*in_backup, loaded - 1);
      }
    } else {
      EXPECT_EQ(loaded, in_backup.value_or(0)) << log.text;
    }
    // Each start continues from what it loaded, so a load below the last one is a lost save,
    // and once a save has finished the defaults never come back.
    ASSERT_GE(loaded, last) << log.text;
    last = loaded;
  }
  RecordProperty("kills_inside_a_write", inside_a_write);
  RecordProperty("last_counter", static_cast<int>(last));
  EXPECT_GT(inside_a_write, 0) << "no kill landed inside a write";
  EXPECT_GT(last, kKills) << "the saves hardly got going";
}

}  // namespace
}  // namespace engine
