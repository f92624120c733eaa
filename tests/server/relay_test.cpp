/*
 * Runs three game links against a loopback server to check how the relay passes messages between
 * paired players, and what they hear when one drops, returns or leaves. Tests pair signed-in
 * players directly on the server's relay, then act through the links and compare each Player's
 * `heard` list, in order. Nothing arrives unless the wait loop runs, so every expected message is
 * waited for with Until before it is checked.
 */
#include "server/relay.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/net/server_link.h"
#include "support/loopback_server.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::TokenFor;

class NullLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

// A game's link to the server that keeps every message of a match and of the relay it hears,
// and whether the game knew itself signed in when it came: what it answers goes nowhere before.
struct Player {
  Player(LoopbackServer& server, int n) : link(server.Io(), log), token(TokenFor(n)) {
    // The handlers capture `this`, so a Player must stay at the address where it was built.
    for (const char* kind : {"play", "relay_away", "relay_back", "relay_gone"}) {
      link.On(kind, [this, kind](const protocol::Message& m) {
        // An entry is the kind, plus the text for a play: "play hello_1". One heard too early
        // becomes "relay_back before signed_in", so a plain comparison with "relay_back" also
        // checks the order.
        heard.push_back(std::string(kind) +
                        (m.kind == "play" ? " " + m.fields["text"].get<std::string>() : "") +
                        (link.SignedIn() ? "" : " before signed_in"));
      });
    }
  }
  void Connect(LoopbackServer& server) { link.Connect(server.Address(), token); }
  void Play(const std::string& text) {
    link.Send("play", {{"id", 9}, {"number", -1}, {"text", text}});
  }

  // Declared before `link`, which is constructed with it, and so destroyed after it.
  NullLog log;
  online::ServerLink link;
  std::string token;
  std::vector<std::string> heard;
};

class RelayTest : public ::testing::Test {
 protected:
  RelayTest() : server_(Config()), a_(server_, 1), b_(server_, 2), c_(server_, 3) {}
  static server::ServerConfig Config() {
    server::ServerConfig config;
    // Short enough for a test to sit out within Until's 5 seconds.
    config.relay_grace = std::chrono::milliseconds(300);
    return config;
  }
  void Pump() {
    a_.link.Dispatch();
    b_.link.Dispatch();
    c_.link.Dispatch();
  }
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    return server_.RunUntil(
        done, [this] { Pump(); }, seconds);
  }
  void SignInAll() {
    for (Player* p : {&a_, &b_, &c_}) p->Connect(server_);
    ASSERT_TRUE(
        Until([&] { return a_.link.SignedIn() && b_.link.SignedIn() && c_.link.SignedIn(); }));
  }
  server::Relay& Relay() { return server_.Game().MatchRelay(); }

  // Comes before the players because their links are built on its Io().
  LoopbackServer server_;
  Player a_, b_, c_;
};

TEST_F(RelayTest, AMatchsMessagesReachOnlyTheOtherPlayerOfThatMatch) {
  SignInAll();
  Relay().Pair(*a_.link.Player(), *b_.link.Player());
  a_.Play("hello_1");
  b_.Play("there_1");
  ASSERT_TRUE(Until([&] { return b_.heard.size() == 1 && a_.heard.size() == 1; }));
  EXPECT_EQ(b_.heard, std::vector<std::string>{"play hello_1"});
  EXPECT_EQ(a_.heard, std::vector<std::string>{"play there_1"});
  // A third player's, in no match, reaches neither, and its sender stays connected.
  c_.Play("intruder_1");
  a_.Play("again_1");
  ASSERT_TRUE(Until([&] { return b_.heard.size() == 2; }));
  // Being second in the list, right after hello_1, it shows that intruder_1 was not delivered
  // ahead of it.
  EXPECT_EQ(b_.heard.back(), "play again_1");
  EXPECT_TRUE(c_.heard.empty());
  EXPECT_TRUE(a_.link.IsOpen() && c_.link.IsOpen());
}

TEST_F(RelayTest, APlayerWhoComesBackWithinTheGraceFindsTheMatch) {
  SignInAll();
  Relay().Pair(*a_.link.Player(), *b_.link.Player());
  a_.link.Close();
  ASSERT_TRUE(Until([&] { return !b_.heard.empty(); }));
  EXPECT_EQ(b_.heard.back(), "relay_away");
  a_.Connect(server_);
  ASSERT_TRUE(Until([&] { return b_.heard.size() == 2 && !a_.heard.empty(); }));
  EXPECT_EQ(b_.heard.back(), "relay_back");
  // The returning player is told as well, and only once its link counts as signed in.
  EXPECT_EQ(a_.heard.back(), "relay_back");
  a_.Play("back_1");
  ASSERT_TRUE(Until([&] { return b_.heard.size() == 3; }));
  EXPECT_EQ(b_.heard.back(), "play back_1");
}

TEST_F(RelayTest, AMatchEndsWhenAPlayerStaysAwayBeyondTheGraceOrLeavesIt) {
  SignInAll();
  Relay().Pair(*a_.link.Player(), *b_.link.Player());
  a_.link.Close();
  // Nobody reconnects a, so the 300 ms run out and the second message follows.
  ASSERT_TRUE(Until([&] { return b_.heard.size() == 2; }));
  EXPECT_EQ(b_.heard, (std::vector<std::string>{"relay_away", "relay_gone"}));
  EXPECT_FALSE(Relay().PartnerOf(*b_.link.Player()));

  // A new match for b with c, left by c: b hears that c is gone.
  Relay().Pair(*b_.link.Player(), *c_.link.Player());
  // c's link stays open here, so b's list grows from two to three with relay_gone and no
  // relay_away before it.
  Relay().Unpair(*c_.link.Player());
  ASSERT_TRUE(Until([&] { return b_.heard.size() == 3; }));
  EXPECT_EQ(b_.heard.back(), "relay_gone");
}

}  // namespace
