#pragma once
// Options for the real host and game on the virtual clock, as the driver runs them: a fresh data
// folder of their own under the temporary folder (the caller removes it), the shipped assets, a
// seeded source of chance, the clock at a fixed morning, and no sound.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "apps/baize/desktop_host.h"

namespace test {

inline apps::HostOptions DrivenOptions(std::string_view name, std::uint64_t seed,
                                       std::string channel = "desktop") {
  static std::atomic<int> count{0};
  apps::HostOptions options;
  options.data_folder = std::filesystem::temp_directory_path() /
                        ("baize-" + std::string(name) + "-" + std::to_string(getpid()) + "-" +
                         std::to_string(count++));
  std::filesystem::remove_all(options.data_folder);
  std::filesystem::create_directories(options.data_folder);
  options.channel = std::move(channel);
  options.assets = BAIZE_ASSETS;
  options.seed = seed;
  options.virtual_now = platform::TimeRecord{2025, 3, 4, 10, 0, 0};
  options.sound = false;
  return options;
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
