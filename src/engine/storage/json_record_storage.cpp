/*
 * Saves registered records as JSON files and loads them back, keeping one earlier copy of each as
 * a backup. Save and Load walk only the entries list, so a record must be registered before either
 * can reach it. Loading tries the current copy, then the backup, moves an unusable one aside, and
 * marks in the entry any that would not move. Saving consults those marks before its renames, so
 * the two passes share state through the entry.
 */
#include "engine/storage/json_record_storage.h"

#include <exception>
#include <utility>

#include "engine/storage/durable_files.h"
#include "engine/storage/tree_json.h"

namespace engine {
namespace {

constexpr int kFileIndent = 2;     // spaces; the files are meant to be readable
constexpr int kMaxSetAside = 999;  // names tried for one set-aside in one second

// True for zero bytes as well, since a search that finds nothing also gives npos.
bool IsBlank(std::string_view bytes) {
  return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

JsonRecordStorage::JsonRecordStorage(std::filesystem::path folder, platform::Log& log)
    : folder_(std::move(folder)), log_(log) {}

std::filesystem::path JsonRecordStorage::CurrentFile(std::string_view name) const {
  // The suffix is appended, not swapped in as an extension, so a name with a dot stays whole:
  // "a.b" gives "a.b.json".
  return folder_ / (std::string(name) + ".json");
}

std::filesystem::path JsonRecordStorage::BackupFile(std::string_view name) const {
  return folder_ / (std::string(name) + ".json.bak");
}

std::filesystem::path JsonRecordStorage::TempFile(std::string_view name) const {
  return folder_ / (std::string(name) + ".json.tmp");
}

void JsonRecordStorage::Register(std::string_view name, platform::StoredRecord& record) {
  for (Entry& entry : entries_) {
    if (entry.name == name) {
      // Only the pointer changes; the broken marks describe the files, so they stay with the name.
      // The record is not owned and must outlive its use here.
      entry.record = &record;
      return;
    }
  }
  entries_.push_back(Entry{std::string(name), &record});
}

bool JsonRecordStorage::Save() {
  bool all_saved = true;
  // SaveOne stands left of && so that it runs even after an earlier record has failed.
  for (Entry& entry : entries_) all_saved = SaveOne(entry) && all_saved;
  return all_saved;
}

bool JsonRecordStorage::SaveOne(Entry& entry) {
  const std::filesystem::path current = CurrentFile(entry.name);
  const std::filesystem::path backup = BackupFile(entry.name);
  const std::filesystem::path temp = TempFile(entry.name);
  const auto fail = [&](const std::string& reason) {
    Print("cannot save " + entry.name + ": " + reason + "; the stored record is unchanged");
    return false;
  };

  platform::Tree tree;
  entry.record->Save(tree);
  const std::string text = TreeToJsonText(tree, kFileIndent) + "\n";

  // The new text is complete on disk before either stored copy is touched, so a failed write costs
  // nothing.
  if (std::string error = files::WriteSynced(temp, text); !error.empty()) return fail(error);

  // A broken copy that could not be moved away at the load must not be replaced now.
  for (auto [broken, file] :
       {std::pair{&entry.current_broken, current}, std::pair{&entry.backup_broken, backup}}) {
    // A marked file that has since vanished needs no move, and its mark is simply cleared.
    if (*broken && files::Exists(file) && !SetAside(file, "was found unusable when loading")) {
      files::Remove(temp);
      return fail(file.string() + " is unusable and cannot be set aside");
    }
    *broken = false;
  }

  // Checked after the set-aside: a broken current copy has left by now, so it is not renamed over
  // a good backup.
  const bool had_current = files::Exists(current);
  if (had_current) {
    if (std::string error = files::Rename(current, backup); !error.empty()) {
      files::Remove(temp);
      return fail(error);
    }
  }
  if (std::string error = files::Rename(temp, current); !error.empty()) {
    // The old backup is gone by now; putting the current copy back keeps the record as it was.
    if (had_current) files::Rename(backup, current);
    files::Remove(temp);
    return fail(error);
  }
  if (std::string error = files::SyncFolder(folder_); !error.empty()) {
    Print("saved " + entry.name + " but " + error + "; the save may not survive a power cut");
    return false;
  }
  return true;
}

void JsonRecordStorage::Load() {
  for (Entry& entry : entries_) LoadOne(entry);
}

void JsonRecordStorage::LoadOne(Entry& entry) {
  const std::filesystem::path current = CurrentFile(entry.name);
  const std::filesystem::path backup = BackupFile(entry.name);

  const Outcome from_current = LoadCopy(entry, current);
  // Assigned on every load, so a mark from an earlier load does not linger.
  entry.current_broken = from_current == Outcome::kBrokenInPlace;
  // The backup is then neither read nor checked, and its mark keeps its previous value.
  if (from_current == Outcome::kAdopted) return;

  const Outcome from_backup = LoadCopy(entry, backup);
  entry.backup_broken = from_backup == Outcome::kBrokenInPlace;
  if (from_backup == Outcome::kAdopted) {
    // Only a missing file is explained here; SetAside has already logged an unusable one.
    const std::string why =
        from_current == Outcome::kMissing ? current.string() + " is missing; " : "";
    Print(why + "loaded " + entry.name + " from its backup " + backup.filename().string());
    return;
  }
  if (from_current == Outcome::kMissing && from_backup == Outcome::kMissing) {
    Print(entry.name + " has no stored copy yet; it keeps its defaults");
  } else {
    Print("no usable copy of " + entry.name + " is left; it keeps its defaults");
  }
}

JsonRecordStorage::Outcome JsonRecordStorage::LoadCopy(Entry& entry,
                                                       const std::filesystem::path& file) {
  const files::ReadResult read = files::ReadWhole(file, kMaxRecordBytes);
  if (read.status == files::ReadResult::kMissing) return Outcome::kMissing;

  std::string problem;
  if (read.status == files::ReadResult::kFailed) {
    problem = read.error;
  } else if (IsBlank(read.bytes)) {
    problem = "it is empty";
  } else if (std::optional<platform::Tree> tree = TreeFromJsonText(read.bytes, problem)) {
    try {
      // The record reports refusal by a non-empty text or by throwing; both end in `problem`, and
      // the file is then treated like one that does not parse.
      problem = entry.record->Load(*tree);
      if (!problem.empty()) problem = "the record refused it: " + problem;
    } catch (const std::exception& ex) {
      problem = std::string("the record refused it: ") + ex.what();
    }
    if (problem.empty()) return Outcome::kAdopted;
  }
  return SetAside(file, "is unusable (" + problem + ")") ? Outcome::kSetAside
                                                         : Outcome::kBrokenInPlace;
}

bool JsonRecordStorage::SetAside(const std::filesystem::path& file, const std::string& problem) {
  const std::string stem = file.string() + ".broken-" + files::LocalStamp();
  std::string error;
  // An empty `error` after a failed move means the name was taken, so the next is tried; any real
  // error ends the loop. The third attempt, for example, adds "-3" to the stamp.
  for (int attempt = 1; attempt <= kMaxSetAside && error.empty(); ++attempt) {
    const std::filesystem::path aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
    if (files::RenameNoReplace(file, aside, error) == files::MoveResult::kMoved) {
      Print(file.string() + " " + problem + "; set aside as " + aside.filename().string());
      return true;
    }
  }
  if (error.empty()) error = "every name for it is taken";
  Print(file.string() + " " + problem + " and cannot be set aside (" + error +
        "); it stays in place and will not be overwritten");
  return false;
}

void JsonRecordStorage::Print(const std::string& line) {
  log_.Print("record storage: " + line);
}

}  // namespace engine
