/*
 * Builds the server on the caller's thread, then runs its io_context on a thread of its own. A
 * start that fails is logged and leaves server_ null and port_ as asked for, so Address() still
 * names whatever listens there. The destructor stops the loop, joins the thread and then destroys
 * the server.
 */
#include "apps/baize/local_server.h"

#include <asio/executor_work_guard.hpp>

#include "protocol/tls.h"
#include "server/game_server.h"

namespace apps {

LocalServer::LocalServer(std::filesystem::path folder, platform::Log& log, unsigned short port)
    : port_(port) {
  server::ServerConfig config;
  config.host = "127.0.0.1";
  config.port = port;
  config.data = std::move(folder);
  // A game's own server carries a few players: one thread does their links' work.
  config.link_threads = 1;
  try {
    auto made = std::make_unique<server::GameServer>(io_, config);
    if (auto problem = made->Start()) {
      log.Print("server: the game runs no server of its own: " + *problem);
      return;
    }
    server_ = std::move(made);
  } catch (const std::exception& e) {
    log.Print(std::string("server: the game runs no server of its own: ") + e.what());
    return;
  }
  // When port 0 was asked for, the real port is known only after the start.
  port_ = server_->Port();
  certificate_ =
      protocol::CertificateFileFingerprint(protocol::IdentityFilesIn(config.data).certificate);
  log.Print("server: the game's own server listens on " + Address());
  thread_ = std::thread([this] {
    // The guard keeps run() from returning while nothing is pending.
    auto work = asio::make_work_guard(io_);
    io_.run();
  });
}

LocalServer::~LocalServer() {
  io_.stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

std::string LocalServer::Address() const {
  return "127.0.0.1:" + std::to_string(port_);
}

online::OwnServerStart StartLocalServer() {
  return [](const std::filesystem::path& folder, platform::Log& log, unsigned short port) {
    return std::make_unique<LocalServer>(folder, log, port);
  };
}

}  // namespace apps
