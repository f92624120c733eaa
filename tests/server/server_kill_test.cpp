// The server program killed outright and started again on its data: nothing it acknowledged is
// lost, and a game that was signed in finds its player again by itself.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio/io_context.hpp>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/net/server_link.h"
#include "support/loopback_server.h"

#ifndef BAIZE_SERVER_PROGRAM
#error "BAIZE_SERVER_PROGRAM must name the baize-server program"
#endif

extern char** environ;

namespace {

class NullLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

// A baize-server process on loopback that the test started, and so may kill.
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& data, unsigned short port) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const std::string folder = data.string();
    const char* argv[] = {BAIZE_SERVER_PROGRAM, "--listen", listen.c_str(), "--data",
                          folder.c_str(),       nullptr};
    if (posix_spawn(&pid_, BAIZE_SERVER_PROGRAM, &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    port_ = ReadPort(out[0]);
    ::close(out[0]);
  }
  ~ServerProcess() { Kill(); }

  // The port it listens on, from its first line; 0 when it never said.
  unsigned short Port() const { return port_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  static unsigned short ReadPort(int fd) {
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, 100) <= 0) continue;
      char chunk[256];
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0) break;
      said.append(chunk, static_cast<std::size_t>(n));
    }
    const auto colon = said.rfind(':', said.find('\n'));
    if (colon == std::string::npos) return 0;
    return static_cast<unsigned short>(std::stoi(said.substr(colon + 1)));
  }

  pid_t pid_ = -1;
  unsigned short port_ = 0;
};

bool Turn(asio::io_context& io, online::ServerLink& link, const std::function<bool()>& done,
          double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  while (std::chrono::steady_clock::now() < deadline) {
    io.run_for(std::chrono::milliseconds(5));
    io.restart();
    link.Dispatch();
    if (done()) return true;
  }
  return done();
}

TEST(ServerKill, AKilledServerLosesNoAccountItAcknowledgedAndTheGameFindsItAgain) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() /
      ("baize-server-kill-" + std::to_string(std::random_device{}()));
  auto server = std::make_unique<ServerProcess>(data, 0);
  const unsigned short port = server->Port();
  ASSERT_NE(port, 0);
  const std::string address = "127.0.0.1:" + std::to_string(port);

  asio::io_context io;
  NullLog log;
  online::ServerLink first(io, log), second(io, log);
  first.Keep(address, testing_support::TokenFor(1), {std::chrono::milliseconds(50)});
  second.Connect(address, testing_support::TokenFor(2));
  ASSERT_TRUE(Turn(io, first, [&] {
    second.Dispatch();
    return first.SignedIn() && second.SignedIn();
  }));
  const auto player = first.Player();
  const auto other = second.Player();

  server->Kill();
  ASSERT_TRUE(Turn(io, first, [&] { return !first.IsOpen() || !first.SignedIn(); }));
  server = std::make_unique<ServerProcess>(data, port);
  ASSERT_EQ(server->Port(), port);
  bool fresh = true;
  first.OnSignedIn([&](bool f) { fresh = f; });
  ASSERT_TRUE(Turn(io, first, [&] { return first.SignedIn(); }));
  EXPECT_EQ(first.Player(), player);
  EXPECT_FALSE(fresh);

  // The other game signs in by hand afterwards: its account was kept as well.
  second.Connect(address, testing_support::TokenFor(2));
  ASSERT_TRUE(Turn(io, second, [&] { return second.SignedIn(); }));
  EXPECT_EQ(second.Player(), other);
  server.reset();
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
}

}  // namespace
