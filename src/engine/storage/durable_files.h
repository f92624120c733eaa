#pragma once
// The few file operations that safe saving rests on, as thin POSIX calls that report errors as
// text instead of throwing.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::files {

// Writes `bytes` to `file` (created or emptied) and syncs them to the disk. Returns "" or why it
// failed, naming the file; a file it opened is removed again on failure.
std::string WriteSynced(const std::filesystem::path& file, std::string_view bytes);

// Syncs the folder's entries, so that renames inside it survive a power cut. Returns "" or why.
std::string SyncFolder(const std::filesystem::path& folder);

struct ReadResult {
  enum Status { kRead, kMissing, kFailed } status = kFailed;
  std::string bytes;
  std::string error;  // set when kFailed: a phrase about the file ("it is ..."), without its name
};

// Reads a whole regular file of at most `max_bytes`.
ReadResult ReadWhole(const std::filesystem::path& file, std::size_t max_bytes);

// True when anything (a file, a folder, a dangling link) has the name.
bool Exists(const std::filesystem::path& path);

// Renames, replacing what `to` names. Returns "" or why, naming both.
std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to);

enum class MoveResult { kMoved, kTaken, kFailed };

// Renames only when `to` is free; never replaces anything.
MoveResult RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::string& error);

// Removes a file; quietly does nothing when it is gone already.
void Remove(const std::filesystem::path& file);

}  // namespace engine::files
