#pragma once
// Options for the real host and game on the virtual clock, as the driver runs them: a data folder
// under the temporary folder, fresh or one that a road's restarts share, the shipped assets, a
// seeded source of chance, the clock at a fixed morning unless a road sets its own, and no sound.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "apps/baize/desktop_host.h"

namespace test {

// The morning that the virtual clock shows when a driven game starts, unless a test sets another.
inline constexpr platform::TimeRecord kMorning{2025, 3, 4, 10, 0, 0};

// A new, empty folder under the temporary folder, named for the test that asks for it and
// never handed out twice in a run; the caller removes it.
inline std::filesystem::path NewFolder(std::string_view name) {
  static std::atomic<int> count{0};
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("baize-" + std::string(name) + "-" +
                                        std::to_string(getpid()) + "-" + std::to_string(count++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A new folder that goes with its holder, also when a failed assertion ends the test early: the
// data folder of a road whose restarts find it again.
class FreshFolder {
 public:
  explicit FreshFolder(std::string_view name) : path_(NewFolder(name)) {}
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;
  ~FreshFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  operator const std::filesystem::path&() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The options for a run of the program on a data folder that may outlive it, as a restart finds
// it again. An empty language is the environment's.
inline apps::HostOptions DrivenOptionsIn(const std::filesystem::path& folder, std::uint64_t seed,
                                         std::string channel = "desktop", std::string language = {},
                                         platform::TimeRecord now = kMorning) {
  apps::HostOptions options;
  options.data_folder = folder;
  options.channel = std::move(channel);
  options.language = std::move(language);
  options.assets = BAIZE_ASSETS;
  options.seed = seed;
  options.virtual_now = now;
  options.sound = false;
  return options;
}

inline apps::HostOptions DrivenOptions(std::string_view name, std::uint64_t seed,
                                       std::string channel = "desktop") {
  return DrivenOptionsIn(NewFolder(name), seed, std::move(channel));
}

// The shipped assets with some of the page folders under ui/pool left out, as a build without
// those pages would ship them: a mirror in `folder` (made anew), which the options then read
// from; links stand for the rest, the layouts are copied, for the layout search follows no link.
// The game starts as usual; the pages of the left-out folders are simply not there.
inline void LeaveOutPages(apps::HostOptions& options, const std::filesystem::path& folder,
                          const std::vector<std::string_view>& pool_folders) {
  namespace fs = std::filesystem;
  const fs::path shipped = BAIZE_ASSETS;
  fs::remove_all(folder);
  // Links every entry of `from` into `to` but the one that is mirrored one level deeper.
  const auto mirror = [](const fs::path& from, const fs::path& to, std::string_view deeper) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
      if (entry.path().filename() != deeper)
        fs::create_symlink(entry.path(), to / entry.path().filename());
    }
  };
  mirror(shipped, folder, "ui");
  mirror(shipped / "ui", folder / "ui", "pool");
  fs::create_directories(folder / "ui" / "pool");
  for (const auto& entry : fs::directory_iterator(shipped / "ui" / "pool")) {
    const std::string name = entry.path().filename().string();
    if (std::find(pool_folders.begin(), pool_folders.end(), name) == pool_folders.end())
      fs::copy(entry.path(), folder / "ui" / "pool" / name, fs::copy_options::recursive);
  }
  options.assets = folder;
}

}  // namespace test
