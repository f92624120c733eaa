#pragma once
// The folder that holds the player's files, and the lock that keeps a second game out of it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// `option` (the --data value) when not empty, else $XDG_DATA_HOME/baize when that is an
// absolute path, else $HOME/.local/share/baize. Empty when none of them names a place. The
// environment values are passed in (nullptr when unset) so the choice can be tested.
std::filesystem::path ChooseDataFolder(std::string_view option, const char* xdg_data_home,
                                       const char* home);

// The same, from this process's environment.
std::filesystem::path ChooseDataFolder(std::string_view option);

// Creates the folder and its parents when missing. Returns "" or why it cannot be used.
std::string EnsureDataFolder(const std::filesystem::path& folder);

// An exclusive advisory lock on a file in the data folder, held until destroyed. The lock goes
// with the process, so a crash never leaves a stale lock behind.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "baize.lock";

  // Takes the lock without waiting. Nullopt when another game holds it or the lock file cannot
  // be made, with a message for the player in `error`.
  static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                               std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
