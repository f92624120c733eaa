#pragma once
// A whole server on a free loopback port and the games' links to it, on one io_context that the
// test polls until what it waits for has happened or a deadline has passed. Nothing sleeps on
// luck, and everything stops with the fixture.

#include <asio/io_context.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "server/game_server.h"

namespace testing_support {

class LoopbackServer {
 public:
  explicit LoopbackServer(server::ServerConfig config = {}) {
    folder_ = std::filesystem::temp_directory_path() /
              ("baize-server-test-" + std::to_string(std::random_device{}()));
    config.host = "127.0.0.1";
    config.port = 0;
    config.data = folder_;
    server_ = std::make_unique<server::GameServer>(io_, config);
    const auto problem = server_->Start();
    if (problem) throw std::runtime_error(*problem);
  }
  ~LoopbackServer() {
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  asio::io_context& Io() { return io_; }
  server::GameServer& Game() { return *server_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(server_->Port()); }

  // Runs the io_context, and `each` after every round of work, until `done` holds or `seconds`
  // have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, const std::function<void()>& each = {},
                double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < deadline) {
      io_.run_for(std::chrono::milliseconds(2));
      io_.restart();
      if (each) each();
      if (done()) return true;
    }
    return done();
  }

 private:
  asio::io_context io_;
  std::filesystem::path folder_;
  std::unique_ptr<server::GameServer> server_;
};

// A token as a device draws it: 64 hexadecimal digits.
inline std::string TokenFor(int n) {
  std::string token(64, '0');
  const std::string tail = std::to_string(n);
  token.replace(64 - tail.size(), tail.size(), tail);
  return token;
}

}  // namespace testing_support
