/*
 * Picks the data folder, creates it, and holds a flock on a file inside it for as long as a
 * DataFolderLock lives. EnsureDataFolder has to succeed before Acquire, which creates the lock
 * file but not the folder.
 */
#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr const char* kAppFolder = "baize";

bool IsSetAbsolute(const char* value) {
  return value != nullptr && value[0] == '/';
}

}  // namespace

std::filesystem::path ChooseDataFolder(std::string_view option, const char* xdg_data_home,
                                       const char* home) {
  if (!option.empty()) return std::filesystem::path(option);
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules ask.
  if (IsSetAbsolute(xdg_data_home)) return std::filesystem::path(xdg_data_home) / kAppFolder;
  // An empty HOME counts as unset, so the result is not a path relative to the working directory.
  if (home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  }
  // EnsureDataFolder turns this empty path into a message for the player.
  return {};
}

std::filesystem::path ChooseDataFolder(std::string_view option) {
  return ChooseDataFolder(option, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string EnsureDataFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return "No data folder is known: give one with --data or set HOME.";
  std::error_code error;
  // The error_code overloads report failure without throwing, and a folder that exists already is
  // no error.
  std::filesystem::create_directories(folder, error);
  if (error) return "Cannot create the data folder " + folder.string() + ": " + error.message();
  if (!std::filesystem::is_directory(folder, error)) {
    return "The data folder " + folder.string() + " is not a folder.";
  }
  return "";
}

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                      std::string& error) {
  const std::filesystem::path file = folder / kFileName;
  // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
  // descriptor and could hold the lock after this process ends. The file itself stays behind; only
  // the flock on it counts, not its presence.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "Cannot open the lock file " + file.string() + ": " +
            std::error_code(errno, std::generic_category()).message();
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close() may change errno.
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) {
      error = "Another Baize is already running with the data folder " + folder.string() + ".";
    } else {
      error = "Cannot lock the data folder " + folder.string() + ": " +
              std::error_code(cause, std::generic_category()).message();
    }
    return std::nullopt;
  }
  error.clear();
  return DataFolderLock(fd);
}

// The source is left with -1, so its destructor does not release the lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    // Closing the old descriptor gives up the lock held until now.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
