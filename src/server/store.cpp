#include "server/store.h"

namespace server {
namespace {

std::filesystem::path Made(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  return folder / "baize.db";
}

}  // namespace

Store::Store(const std::filesystem::path& folder)
    : db_(Made(folder).string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
  db_.exec("PRAGMA journal_mode = WAL");
  // With the write-ahead log, NORMAL survives a killed process; FULL would also survive a lost
  // machine, at a sync for every commit.
  db_.exec("PRAGMA synchronous = NORMAL");
  db_.exec("PRAGMA foreign_keys = ON");
  db_.setBusyTimeout(2000);
}

}  // namespace server
