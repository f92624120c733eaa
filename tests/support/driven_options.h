#pragma once
// Options for the real host and game on the virtual clock, as the driver runs them: a fresh data
// folder of their own under the temporary folder (the caller removes it), the shipped assets, a
// seeded source of chance, the clock at a fixed morning, and no sound.

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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

}  // namespace test
