#pragma once
// The server's store: one SQLite database in the data folder. Every area keeps its own tables
// and makes them when it starts; every statement is prepared, with the values bound, never
// written into the text. A change the server has answered for is on disk first: the database
// writes ahead to a log and a process that is killed loses nothing it committed.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <string_view>

namespace server {

class Store {
 public:
  // Opens, or makes, the database "baize.db" in `folder`, which is made when missing.
  explicit Store(const std::filesystem::path& folder);

  SQLite::Database& Db() { return db_; }
  // Runs statements that take no values: the making of tables and indexes.
  void Exec(std::string_view sql) { db_.exec(std::string(sql)); }

 private:
  SQLite::Database db_;
};

}  // namespace server
