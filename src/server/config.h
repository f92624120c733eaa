#pragma once
// What a server is told at its start: where it listens, where it keeps its data, and the
// settings of its configuration file. Every setting has a working default, so that the server
// runs from its command line alone.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "server/arena_settings.h"

namespace server {

struct ServerConfig {
  std::string host = "127.0.0.1";
  unsigned short port = 28555;  // 0 takes a free port
  std::filesystem::path data = "baize-server-data";
  // The players, by server id, whose maintenance command the server obeys.
  std::set<std::int64_t> operators;
  // Under maintenance the server refuses new players with the maintenance answer.
  bool maintenance = false;
  // The oldest protocol version of the game that the server serves.
  int least_version = 1;
  // A session that has not signed in after this long is dropped: it holds a place for nothing.
  std::chrono::milliseconds sign_in_within{15000};
  // Each session's messages: this many a second on average, and this many at once after a quiet
  // spell. A session that sends faster is dropped; the fastest play sends about 30 a second.
  double messages_per_second = 200;
  double message_burst = 400;
  // The threads that carry the links' bytes (the sockets, TLS, frames and JSON), beside the one
  // thread of every handler. 0 carries them on the handlers' thread.
  std::size_t link_threads = 4;
  // How long a relayed match waits for a player whose link broke.
  std::chrono::milliseconds relay_grace{30000};
  // The lobby rooms and tables, the ranking period and its rewards (the file's "arena").
  ArenaSettings arena = DefaultArenaSettings();
};

// "HOST:PORT" into the config; false, with the reason, for anything else.
bool ParseListen(const std::string& text, ServerConfig& config, std::string* problem);

// Reads the configuration file (JSON) over the defaults; the reason when it cannot, or a setting
// is of the wrong kind. A setting the file does not name keeps its value.
std::optional<std::string> ReadConfigFile(const std::filesystem::path& file, ServerConfig& config);

}  // namespace server
