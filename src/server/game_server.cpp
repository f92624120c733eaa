/*
 * Builds the server first and hands it to each area, with the relay made before the duels and
 * arena.
 */
#include "server/game_server.h"

namespace server {

GameServer::GameServer(asio::io_context& io, ServerConfig config)
    : server_(io, std::move(config)),
      accounts_(server_),
      profiles_(server_),
      maintenance_(server_),
      relay_(server_, server_.Config().relay_grace),
      duels_(server_, relay_),
      arena_(server_, relay_) {}

}  // namespace server
