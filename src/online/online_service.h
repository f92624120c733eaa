#pragma once
// The game's network service: one object behind both the server profiles and the network match
// service of the host. It owns the io_context of every link the game has (the server, a peer on
// the local network, the room announcements) and polls it once a frame, so that what arrives
// reaches the game between frames, on its one thread.

#include <asio/io_context.hpp>

#include "online/match_client.h"
#include "online/online_context.h"
#include "online/profiles_client.h"
#include "online/server_link.h"

namespace online {

class OnlineService final : public ProfilesClient, public MatchClient {
 public:
  explicit OnlineService(platform::Log& log);
  OnlineService(const OnlineService&) = delete;
  OnlineService& operator=(const OnlineService&) = delete;

  // The game the answers go to; until it is bound they are dropped.
  void Bind(game::Game& game) { context_.game = &game; }
  // Once a frame: what arrived on every link reaches the game.
  void Update();

  ServerLink& Server() { return server_; }
  asio::io_context& Io() { return io_; }

 private:
  asio::io_context io_;
  ServerLink server_;
  OnlineContext context_;
};

}  // namespace online
