// baize-server: the game's server, from one command.

#include <CLI/CLI.hpp>
#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>
#include <iostream>

#include "protocol/tls.h"
#include "server/config.h"
#include "server/game_server.h"

int main(int argc, char** argv) {
  CLI::App app{"baize-server: accounts, profiles, leaderboards, duels and the arena."};
  std::string listen = "127.0.0.1:28555";
  std::string data = "baize-server-data";
  std::string config_file;
  app.add_option("--listen", listen, "HOST:PORT to take the games' links on")
      ->capture_default_str();
  app.add_option("--data", data, "Folder of the server's database and certificate")
      ->capture_default_str();
  app.add_option("--config", config_file, "Settings file (JSON) over the defaults");
  CLI11_PARSE(app, argc, argv);

  // The file is read last, into a config that already holds the listen address and data folder.
  // Bad settings end with status 2, a failed start with 1.
  server::ServerConfig config;
  std::string problem;
  if (!server::ParseListen(listen, config, &problem)) {
    std::cerr << "baize-server: " << problem << "\n";
    return 2;
  }
  config.data = data;
  if (!config_file.empty()) {
    if (auto error = server::ReadConfigFile(config_file, config)) {
      std::cerr << "baize-server: " << *error << "\n";
      return 2;
    }
  }

  // Declared before the server, so it is destroyed after it.
  asio::io_context io;
  server::GameServer server(io, config);
  if (auto error = server.Start()) {
    std::cerr << "baize-server: " << *error << "\n";
    return 1;
  }
  // Printed only once Start has succeeded, and flushed because io.run() then blocks: a reader on a
  // pipe would otherwise wait for the lines.
  std::cout << "baize-server: listening on " << config.host << ":" << server.Port() << "\n"
            << "baize-server: certificate SHA-256 "
            << protocol::CertificateFileFingerprint(
                   protocol::IdentityFilesIn(config.data).certificate)
            << "\n"
            << std::flush;
  asio::signal_set stop(io, SIGINT, SIGTERM);
  // The handler runs inside io.run() on this thread, not in signal context. Stopping makes run()
  // return without waiting for pending work.
  stop.async_wait([&io](const asio::error_code&, int) { io.stop(); });
  io.run();
  return 0;
}
