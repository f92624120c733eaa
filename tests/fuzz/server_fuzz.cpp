// Feeds arbitrary sequences of messages from several sessions into a whole server: each record
// of the input is an operation, a session and, for a raw body, its bytes, which go through the
// real decoder before the server's dispatch. Nothing may crash, and afterwards a good game on a
// fresh session must still say hello, sign in and hear that it did.
//
// A record: [operation][session] then, for operation 0, [length: 2 bytes][body]. Operation 1 is a
// hello and operation 2 a sign-in with a token the session byte chooses, so that the handlers
// that need a signed-in player are reached as well.

#include <unistd.h>

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/link.h"
#include "protocol/message.h"
#include "server/game_server.h"

namespace {

constexpr int kSessions = 3;
constexpr int kMostTurns = 2000;
constexpr char kHandlerFailed[] = "the server could not take";

std::string TokenFor(unsigned n) {
  std::string token(64, 'a');
  const std::string tail = std::to_string(n);
  token.replace(64 - tail.size(), tail.size(), tail);
  return token;
}

// One server for the whole run, and a plain acceptor that makes the pairs of links the sessions
// stand on.
struct Harness {
  Harness()
      : folder(std::filesystem::temp_directory_path() /
               ("baize-fuzz-server-" + std::to_string(::getpid()))),
        game(io, Config(folder)),
        acceptor(io, {asio::ip::address_v4::loopback(), 0}) {}
  ~Harness() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  static server::ServerConfig Config(const std::filesystem::path& folder) {
    server::ServerConfig config;
    config.port = 0;
    config.data = folder;
    return config;
  }

  // A session of the server and the game's end of its link.
  struct Pair {
    server::SessionId session;
    std::unique_ptr<protocol::Link> game;
  };
  Pair Open() {
    asio::ip::tcp::socket near(io);
    near.connect(acceptor.local_endpoint());
    asio::ip::tcp::socket far = acceptor.accept();
    auto game_end = std::make_unique<protocol::Link>(std::move(near));
    server::Session& session = game.Core().Adopt(std::make_unique<protocol::Link>(std::move(far)));
    return {session.Id(), std::move(game_end)};
  }
  void Turn() {
    io.poll();
    io.restart();
  }

  std::filesystem::path folder;
  asio::io_context io;
  server::GameServer game;
  asio::ip::tcp::acceptor acceptor;
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

[[noreturn]] void Abort(const char* why) {
  std::fprintf(stderr, "fuzz_server: %s\n", why);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  Harness& h = TheHarness();
  std::vector<Harness::Pair> pairs;
  for (int i = 0; i < kSessions; ++i) pairs.push_back(h.Open());
  const server::SessionId first = pairs.front().session;

  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  for (int turn = 0; turn < kMostTurns && input.size() >= 2; ++turn) {
    const unsigned op = static_cast<unsigned char>(input[0]) % 3;
    const unsigned who = static_cast<unsigned char>(input[1]);
    input.remove_prefix(2);
    server::Session* session = h.game.Core().Find(first + who % kSessions);
    std::optional<protocol::Message> message;
    if (op == 0) {
      if (input.size() < 2) break;
      const std::size_t length =
          (static_cast<unsigned char>(input[0]) << 8 | static_cast<unsigned char>(input[1])) %
          (input.size() - 1);
      input.remove_prefix(2);
      message = protocol::Decode(input.substr(0, length));
      input.remove_prefix(std::min(length, input.size()));
    } else if (op == 1) {
      message = protocol::Message{"hello", {{"version", 1}, {"build", "fuzz"}}};
    } else {
      message = protocol::Message{"sign_in", {{"token", TokenFor(who % 7)}}};
    }
    if (session == nullptr || !message) continue;
    h.game.Core().Dispatch(*session, *message);
    // The server turns a handler's exception into a dropped session; here it is a fault found.
    if (!session->IsOpen() && session->Fault().rfind(kHandlerFailed, 0) == 0)
      Abort(session->Fault().c_str());
    if (turn % 64 == 0) h.Turn();
  }
  h.Turn();

  // A good game is still served.
  Harness::Pair good = h.Open();
  good.game->Send({"hello", {{"version", 1}, {"build", "good"}}});
  good.game->Send({"sign_in", {{"token", TokenFor(1000)}}});
  bool answered = false;
  for (int i = 0; i < 5000 && !answered; ++i) {
    h.io.run_for(std::chrono::microseconds(200));
    h.io.restart();
    while (auto m = good.game->Take()) answered = answered || m->kind == "signed_in";
  }
  if (!answered) Abort("a good game was not answered");

  pairs.push_back(std::move(good));
  for (Harness::Pair& pair : pairs) {
    if (server::Session* s = h.game.Core().Find(pair.session)) s->Drop("done");
  }
  pairs.clear();
  for (int i = 0; i < 4; ++i) h.Turn();
  return 0;
}
