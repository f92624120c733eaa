#pragma once
// The game's own server, for a game that names none: the whole server on loopback, on a thread
// and an io_context of its own, with its data in the game's data folder. When its port is taken
// already, another game on this machine runs one there, and this game uses that one: then it runs
// none itself.

#include <asio/io_context.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/own_server.h"
#include "platform/log.h"

namespace server {
class GameServer;
}

namespace apps {

class LocalServer final : public online::OwnServer {
 public:
  static constexpr unsigned short kPort = online::kOwnServerPort;

  // Starts the server on 127.0.0.1:`port` with its data in `folder`; 0 takes a free port.
  LocalServer(std::filesystem::path folder, platform::Log& log, unsigned short port = kPort);
  // Stops the server and waits for its thread.
  ~LocalServer() override;
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Whether this game runs the server (false: another one has the port, or it could not start).
  bool Running() const override { return server_ != nullptr; }
  // The address to connect to: this game's server, or the one that had the port.
  std::string Address() const override;
  // The SHA-256 of this game's server's certificate; empty when it runs none.
  const std::string& Certificate() const override { return certificate_; }

 private:
  asio::io_context io_;
  std::unique_ptr<server::GameServer> server_;
  std::thread thread_;
  unsigned short port_;
  std::string certificate_;
};

// The way the network service starts this server when it first needs one.
online::OwnServerStart StartLocalServer();

}  // namespace apps
