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

// Whether a failed sync of the folder counts as a failure of ReplaceSynced. The new file is in
// place by then either way; only its surviving a power cut is in doubt.
enum class FolderSync { kRequired, kBestEffort };

// Replaces `file` as a whole: writes and syncs `bytes` to NAME.tmp beside it, renames that over
// `file` and syncs the folder. Returns "" or why it failed, naming the file; the temporary file
// is gone again after a failure, and `file` stays as it was unless only the folder's sync failed.
std::string ReplaceSynced(const std::filesystem::path& file, std::string_view bytes,
                          FolderSync folder_sync = FolderSync::kRequired);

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

// The local time to the second as YYYYMMDD-HHMMSS, for the names of copies kept aside.
std::string LocalStamp();

}  // namespace engine::files
