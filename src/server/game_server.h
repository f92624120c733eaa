#pragma once
// The whole server: the sessions and every area, made together. baize-server runs one; the
// game runs one in its own process when no server is named; tests make their own.

#include <asio/io_context.hpp>
#include <optional>
#include <string>

#include "server/accounts.h"
#include "server/arena.h"
#include "server/config.h"
#include "server/duels.h"
#include "server/maintenance.h"
#include "server/profiles.h"
#include "server/relay.h"
#include "server/server.h"

namespace server {

class GameServer {
 public:
  GameServer(asio::io_context& io, ServerConfig config);

  // Listens on the config's address; the reason when it cannot.
  std::optional<std::string> Start() { return server_.Start(); }
  unsigned short Port() const { return server_.Port(); }
  Server& Core() { return server_; }
  Maintenance& Upkeep() { return maintenance_; }
  Relay& MatchRelay() { return relay_; }
  Duels& DuelSearch() { return duels_; }

 private:
  Server server_;
  Accounts accounts_;
  Profiles profiles_;
  Maintenance maintenance_;
  Relay relay_;
  Duels duels_;
  Arena arena_;
};

}  // namespace server
