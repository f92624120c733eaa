// Every kind of bad side against a server that keeps serving a good game at the same time.

#include <gtest/gtest.h>

#include <string>

#include "engine/net/server_link.h"
#include "server/raw_client.h"
#include "support/loopback_server.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::RawClient;
using testing_support::TokenFor;

class NullLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

class BadSides : public ::testing::Test {
 protected:
  // A short sign-in limit lets the tests that wait for it to expire finish soon. The flood test
  // sends 1000 messages at once, ten times message_burst, so raising these limits can leave that
  // test without a drop to see.
  static server::ServerConfig Config() {
    server::ServerConfig config;
    config.sign_in_within = std::chrono::milliseconds(300);
    config.messages_per_second = 50;
    config.message_burst = 100;
    return config;
  }
  BadSides() : server_(Config()), good_(server_.Io(), log_) {
    good_.OnSignedIn([this](bool) { ++good_sign_ins_; });
    good_.Connect(server_.Address(), TokenFor(1));
    // A fatal ASSERT returns from its function and so cannot stand in a constructor. If the good
    // link fails to sign in, this is recorded and the test body still runs.
    EXPECT_TRUE(Until([&] { return good_.SignedIn(); }));
  }
  // Hands good_.Dispatch() to the wait, so the good game goes on being served while a test waits
  // for a bad one to be dropped.
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    return server_.RunUntil(
        done, [this] { good_.Dispatch(); }, seconds);
  }
  asio::ip::tcp::endpoint Endpoint() {
    return {asio::ip::make_address("127.0.0.1"), server_.Game().Port()};
  }
  // The good game is still served: it signs in afresh on a second link, and its first one
  // stayed up all along.
  void ExpectGoodServed() {
    // Token 2 makes the probe another player than good_, which holds token 1. The tests below take
    // tokens 3 to 5 for the same reason.
    EXPECT_TRUE(good_.SignedIn());
    NullLog log;
    online::ServerLink probe(server_.Io(), log);
    probe.Connect(server_.Address(), TokenFor(2));
    EXPECT_TRUE(server_.RunUntil([&] { return probe.SignedIn(); }, [&] { probe.Dispatch(); }));
  }
  const protocol::Message hello_{"hello", {{"version", 1}, {"build", "bad"}}};

  // The order of these members matters: good_ is built from the server's io context and from log_,
  // and being declared after both it is also destroyed before them.
  LoopbackServer server_;
  NullLog log_;
  online::ServerLink good_;
  int good_sign_ins_ = 0;
};

TEST_F(BadSides, BrokenFramesAndMessagesAreDropped) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string oversized = "BZ\x01";
  // The length is given because the text starts with a zero byte. Without it the string would end
  // there and nothing would be appended.
  oversized += std::string("\0\x7f\xff\xff\xff", 5);
  // The cases go inwards layer by layer. EncodeFrame wraps the last three, so what is wrong with
  // them lies in the body and not in the frame around it.
  const std::vector<Case> cases = {
      {"bytes that are no frame", "GET / HTTP/1.1\r\n\r\n"},
      {"a frame too large", oversized},
      {"a body that is no JSON", *protocol::EncodeFrame("{not json")},
      {"a field out of its bounds",
       *protocol::EncodeFrame(R"({"kind":"hello","version":9999,"build":"x"})")},
      {"a field of the wrong type", *protocol::EncodeFrame(R"({"kind":"sign_in","token":12})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new connection per case, so that one being closed cannot stand for the next.
    RawClient bad(server_.Io(), Endpoint());
    bad.Write(c.bytes);
    EXPECT_TRUE(Until([&] { return bad.Closed(); }));
  }
  ExpectGoodServed();
}

TEST_F(BadSides, AFloodOfValidMessagesIsDropped) {
  RawClient flood(server_.Io(), Endpoint());
  flood.WriteMessage(hello_);
  flood.WriteMessage({"sign_in", {{"token", TokenFor(3)}}});
  // Valid all of them (a player's maintenance command, which changes nothing), far too fast.
  std::string burst;
  // Encoded once and joined into a single write. At 50 messages a second, 1000 of them would be
  // worth 20 seconds, yet they arrive together.
  const std::string one =
      *protocol::EncodeFrame(*protocol::Encode({"maintenance", nlohmann::json::object()}));
  for (int i = 0; i < 1000; ++i) burst += one;
  flood.Write(burst);
  EXPECT_TRUE(Until([&] { return flood.Closed(); }));
  ExpectGoodServed();
}

TEST_F(BadSides, SidesThatSayNothingOrNeverSignInAreDropped) {
  // Connects and sends nothing at all, not even a handshake.
  asio::ip::tcp::socket mute(server_.Io());
  // A blocking connect returns once the system has completed the TCP handshake, so it needs no
  // turn of the io context.
  mute.connect(Endpoint());
  // Says hello and pings along, but never signs in.
  RawClient idle(server_.Io(), Endpoint());
  idle.WriteMessage(hello_);
  EXPECT_TRUE(Until([&] { return idle.Closed(); }, 4));
  // Nothing here reads from the mute socket, so its end is seen from the server's side: the one
  // session left is the good game's. This has to come before ExpectGoodServed, whose probe adds a
  // session.
  EXPECT_TRUE(Until([&] { return server_.Game().Core().SessionCount() == 1; }, 4));
  ExpectGoodServed();
}

TEST_F(BadSides, ASideThatReadsNothingIsDroppedOnceItsQueueIsFull) {
  RawClient deaf(server_.Io(), Endpoint(), /*reads=*/false);
  deaf.WriteMessage(hello_);
  deaf.WriteMessage({"sign_in", {{"token", TokenFor(4)}}});
  server::Session* session = nullptr;
  ASSERT_TRUE(Until([&] {
    // The deaf client cannot tell that it was signed in, so its session is looked up in the
    // server: the one with a player who is not the good game's.
    server_.Game().Core().ForEachSession([&](server::Session& s) {
      if (s.Player() && s.Player() != good_.Player()) session = &s;
    });
    return session != nullptr;
  }));
  const std::string line(400, 'x');
  // The id is kept because the session may be gone on a later turn. Looking it up afresh makes
  // nullptr the sign of the drop and avoids using a stale pointer.
  const server::SessionId id = session->Id();
  ASSERT_TRUE(Until(
      [&] {
        server::Session* s = server_.Game().Core().Find(id);
        if (s == nullptr) return true;
        // A turn queues at least 80,000 characters of text (200 times 400), so the system's socket
        // buffers fill first and the session's own queue after them. Returning false gives the
        // server a turn to act.
        for (int i = 0; i < 200; ++i) s->Send("play", {{"id", 1}, {"number", 0}, {"text", line}});
        return false;
      },
      10));
  ExpectGoodServed();
}

TEST_F(BadSides, AHandlerThatFailsFailsOnlyTheSessionItServed) {
  // gtest builds a fresh fixture for each test, so this handler stays out of the flood test, which
  // sends the same kind.
  server_.Game().Core().On("maintenance", server::Server::Access::signed_in,
                           [](server::Session&, const protocol::Message&) {
                             throw std::runtime_error("the disk is full");
                           });
  online::ServerLink unlucky(server_.Io(), log_);
  unlucky.Connect(server_.Address(), TokenFor(5));
  ASSERT_TRUE(server_.RunUntil([&] { return unlucky.SignedIn(); }, [&] { unlucky.Dispatch(); }));
  unlucky.Send("maintenance");
  EXPECT_TRUE(server_.RunUntil([&] { return !unlucky.IsOpen(); }, [&] { unlucky.Dispatch(); }));
  ExpectGoodServed();
}

}  // namespace
