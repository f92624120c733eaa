#pragma once
// The game's own server, for a game that names none: the whole server on loopback, with its data
// in the game's data folder. The service does not make one itself; the host that can run a server
// hands it a way to start one. When its port is taken already, another game on this machine runs
// one there, and this game uses that one.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/log.h"

namespace online {

inline constexpr unsigned short kOwnServerPort = 28555;

class OwnServer {
 public:
  virtual ~OwnServer() = default;
  // Whether this game runs the server (false: another one has the port, or it could not start).
  virtual bool Running() const = 0;
  // The address to connect to, "127.0.0.1:PORT": this game's server, or the one that had the port.
  virtual std::string Address() const = 0;
  // The SHA-256 of this game's server's certificate; empty when it runs none.
  virtual const std::string& Certificate() const = 0;
};

// Starts the server on 127.0.0.1:`port` (0 takes a free one) with its data in `folder`. The
// server stops when the returned object goes.
using OwnServerStart = std::function<std::unique_ptr<OwnServer>(
    const std::filesystem::path& folder, platform::Log& log, unsigned short port)>;

}  // namespace online
