/*
 * Saves and reads whole files through POSIX calls. ReplaceSynced is the central path: it writes a
 * temporary file with WriteSynced, puts it in place with Rename and then calls SyncFolder. Errors
 * come back as text built from errno, so each message has to be made before another call can
 * change it.
 */
#include "engine/storage/durable_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine::files {
namespace {

std::string ErrnoText() {
  return std::error_code(errno, std::generic_category()).message();
}

std::string Failure(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + ErrnoText();
}

// Closes on every path out; close() itself can report a failed write-back, so it is checked.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    // Cleared before the close, so the destructor does not close the same number again, even when
    // close() reports an error.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal arrived before anything was written; the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // write() may take only part: if 4 of 10 bytes go out, the next round offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string WriteSynced(const std::filesystem::path& file, std::string_view bytes) {
  FileHandle handle(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (handle.get() < 0) return Failure("cannot create", file);
  std::string error;
  // Each step runs only if the one before it succeeded, so the message names the first failure.
  // The sync needs the descriptor and therefore comes before the close.
  if (!WriteAll(handle.get(), bytes)) {
    error = Failure("cannot write", file);
  } else if (::fsync(handle.get()) != 0) {
    error = Failure("cannot sync", file);
  } else if (!handle.Close()) {
    error = Failure("cannot close", file);
  }
  // Runs after the message is built, since unlink may change errno. A file that could not be
  // opened has returned earlier and is left alone.
  if (!error.empty()) ::unlink(file.c_str());
  return error;
}

std::string SyncFolder(const std::filesystem::path& folder) {
  // A folder can only be opened for reading, which is enough for fsync.
  FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.get() < 0) return Failure("cannot open the folder", folder);
  if (::fsync(handle.get()) != 0) return Failure("cannot sync the folder", folder);
  return "";
}

std::string ReplaceSynced(const std::filesystem::path& file, std::string_view bytes,
                          FolderSync folder_sync) {
  // Being in the same folder puts the temporary file on the same file system, which rename()
  // requires.
  const std::filesystem::path temp = file.string() + ".tmp";
  // The bytes are on the disk before the name moves to them; in the other order a power cut could
  // leave `file` with incomplete contents.
  if (std::string error = WriteSynced(temp, bytes); !error.empty()) return error;
  if (std::string error = Rename(temp, file); !error.empty()) {
    Remove(temp);
    return error;
  }
  // `file` needs a folder part: the parent_path() of a bare name is empty and cannot be opened.
  std::string error = SyncFolder(file.parent_path());
  return folder_sync == FolderSync::kRequired ? error : std::string();
}

ReadResult ReadWhole(const std::filesystem::path& file, std::size_t max_bytes) {
  ReadResult result;
  FileHandle handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (handle.get() < 0) {
    // A missing file has its own status, so a caller can tell it from one that exists but cannot
    // be read. The other early returns rely on the status starting as kFailed.
    if (errno == ENOENT) {
      result.status = ReadResult::kMissing;
    } else {
      result.error = "it cannot be opened: " + ErrnoText();
    }
    return result;
  }
  struct stat info {};
  if (::fstat(handle.get(), &info) != 0) {
    result.error = "it cannot be inspected: " + ErrnoText();
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = "it is not a regular file";
    return result;
  }
  // Checked before the buffer is sized, so an oversized file costs no memory. A file of exactly
  // `max_bytes` passes.
  if (static_cast<std::size_t>(info.st_size) > max_bytes) {
    result.error = "it is larger than " + std::to_string(max_bytes) + " bytes";
    return result;
  }
  // The size is settled here; bytes appended to the file later are not read.
  result.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  while (filled < result.bytes.size()) {
    const ssize_t got =
        ::read(handle.get(), result.bytes.data() + filled, result.bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = "it cannot be read: " + ErrnoText();
      return result;
    }
    if (got == 0) break;  // shrank while being read
    filled += static_cast<std::size_t>(got);
  }
  // If the file shrank from 100 bytes to 60 meanwhile, the result is those 60 bytes, still as
  // kRead.
  result.bytes.resize(filled);
  result.status = ReadResult::kRead;
  return result;
}

bool Exists(const std::filesystem::path& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling one counts. Errors other than ENOENT also count as
  // existing, so a name that cannot be checked is not taken for a free one.
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return "";
  return "cannot rename " + from.string() + " to " + to.filename().string() + ": " + ErrnoText();
}

MoveResult RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::string& error) {
  // The kernel checks and renames in one step, so nothing can take the name in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return MoveResult::kMoved;
  }
  // `error` is not set for kTaken; the caller goes by the result.
  if (errno == EEXIST) return MoveResult::kTaken;
  if (errno == EINVAL || errno == ENOSYS) {
    // The file system cannot promise it; the folder lock keeps other writers out, so a check
    // before the rename is enough.
    if (Exists(to)) return MoveResult::kTaken;
    error = Rename(from, to);
    return error.empty() ? MoveResult::kMoved : MoveResult::kFailed;
  }
  error = "cannot rename " + from.string() + " to " + to.filename().string() + ": " + ErrnoText();
  return MoveResult::kFailed;
}

void Remove(const std::filesystem::path& file) {
  ::unlink(file.c_str());
}

// Two calls within the same second give the same text, so a name made from it may already be
// taken.
std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp needs 15 characters and the closing null.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace engine::files
