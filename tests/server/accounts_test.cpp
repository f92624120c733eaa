/*
 * Signs games in to a loopback server and checks what the accounts keep, whom they refuse and whom
 * they drop. A Game wraps a ServerLink and records in plain fields what its handlers were told;
 * the fixture's Until runs the server and dispatches the games together until such a field
 * changes. Hand-made protocol links are used where a side must break the order of hello and
 * sign-in, which is then checked against the rows of the accounts table.
 */
#include "server/accounts.h"

#include <gtest/gtest.h>

#include <string>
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

// A game's link to the server that remembers what it was told.
struct Game {
  // The handlers capture this, so a Game must stay at one address for as long as its link lives.
  // The log is declared before the link, which takes it on construction.
  explicit Game(LoopbackServer& server) : link(server.Io(), log) {
    link.OnSignedIn([this](bool f) {
      signed_in = true;
      fresh = f;
    });
    link.OnRefused([this](const std::string& reason) { refused = reason; });
    link.OnLost([this](const std::string& reason) { lost = reason; });
    link.On("maintenance_notice", [this](const protocol::Message&) { ++notices; });
  }
  NullLog log;
  online::ServerLink link;
  bool signed_in = false, fresh = false;
  std::string refused, lost;
  int notices = 0;
};

class AccountsTest : public ::testing::Test {
 protected:
  explicit AccountsTest(server::ServerConfig config = {}) : server_(config) {}
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    return server_.RunUntil(
        done,
        [this] {
          for (Game* game : games_) game->link.Dispatch();
        },
        seconds);
  }
  // The vector holds pointers, so the references handed out stay valid when it grows.
  Game& NewGame() {
    owned_.push_back(std::make_unique<Game>(server_));
    games_.push_back(owned_.back().get());
    return *owned_.back();
  }
  // EXPECT is used because ASSERT cannot leave a function that returns a value; after a failure
  // the test goes on with a game that is not signed in.
  Game& SignedIn(const std::string& token) {
    Game& game = NewGame();
    game.link.Connect(server_.Address(), token);
    EXPECT_TRUE(Until([&] { return game.signed_in; }));
    return game;
  }
  server::Server& Core() { return server_.Game().Core(); }

  // Declared first and so destroyed last: the games' links run on this server's io_context.
  LoopbackServer server_;
  std::vector<std::unique_ptr<Game>> owned_;
  std::vector<Game*> games_;
};

TEST_F(AccountsTest, ATokenIsOnePlayerForGoodAndOnlyItsHashIsKept) {
  const std::string token = "ab" + TokenFor(1).substr(2);
  Game& first = SignedIn(token);
  EXPECT_TRUE(first.fresh);
  const auto player = first.link.Player();
  // The first session is closed before the token is used again, so this is a return and not a
  // double sign-in.
  first.link.Close();
  Game& again = SignedIn(token);
  EXPECT_FALSE(again.fresh);
  EXPECT_EQ(again.link.Player(), player);
  Game& other = SignedIn(TokenFor(2));
  EXPECT_NE(other.link.Player(), player);

  SQLite::Statement rows(Core().Data().Db(), "SELECT token_hash FROM accounts");
  int count = 0;
  // Reads the table itself. Three sign-ins with two different tokens must leave two rows, neither
  // holding the token as it was sent.
  while (rows.executeStep()) {
    ++count;
    EXPECT_NE(rows.getColumn(0).getString(), token);
  }
  EXPECT_EQ(count, 2);
  SQLite::Statement mine(Core().Data().Db(), "SELECT player FROM accounts WHERE token_hash = ?");
  mine.bind(1, server::TokenHash(token));
  ASSERT_TRUE(mine.executeStep());
  EXPECT_EQ(mine.getColumn(0).getInt64(), *player);
}

TEST_F(AccountsTest, APlayerSignedInTwiceKeepsTheNewerSession) {
  Game& older = SignedIn(TokenFor(5));
  Game& newer = SignedIn(TokenFor(5));
  ASSERT_TRUE(Until([&] { return !older.lost.empty(); }));
  EXPECT_TRUE(newer.link.SignedIn());
  // The lookup by player must lead to the session that is still open, which the notice sent
  // through it then shows.
  server::Session* found = Core().FindPlayer(*newer.link.Player());
  ASSERT_NE(found, nullptr);
  // The server sends to the newer session only.
  found->Send("maintenance_notice");
  ASSERT_TRUE(Until([&] { return newer.notices == 1; }));
  EXPECT_EQ(older.notices, 0);
}

// Each breaks the order of the accounts, and is dropped; a good game beside it is served.
TEST_F(AccountsTest, SidesThatBreakTheOrderOfSigningInAreDroppedAndOthersAreServed) {
  Game& good = SignedIn(TokenFor(9));
  struct Case {
    const char* what;
    std::vector<protocol::Message> says;
  };
  const protocol::Message hello{"hello", {{"version", 1}, {"build", "t"}}};
  const auto sign_in = [](const std::string& token) {
    return protocol::Message{"sign_in", {{"token", token}}};
  };
  // The messages of a case are sent in order on one fresh link. All but the first-message case
  // open with a sound hello, so the last message is the one that breaks the order.
  const std::vector<Case> cases = {
      {"a second hello", {hello, hello}},
      {"a sign-in before the hello", {sign_in(TokenFor(20))}},
      {"a token too short", {hello, sign_in("abc123")}},
      {"a token that is not hexadecimal", {hello, sign_in(std::string(64, 'z'))}},
      {"a second sign-in", {hello, sign_in(TokenFor(21)), sign_in(TokenFor(22))}},
      {"a player's kind before signing in", {hello, {"maintenance", nlohmann::json::object()}}},
      {"a kind no one takes",
       {hello,
        {"room",
         {{"host", 1},
          {"title", "t"},
          {"level", 1},
          {"playercount", 1},
          {"playertotal", 2},
          {"port", 9}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asio::io_context& io = server_.Io();
    const auto colon = server_.Address().rfind(':');
    protocol::Link bad(
        io,
        {asio::ip::make_address("127.0.0.1"),
         static_cast<unsigned short>(std::stoi(server_.Address().substr(colon + 1)))},
        protocol::TlsClient{protocol::ClientTlsContext(), {}});
    // Send succeeds although the server will drop this side, since the context does not run
    // between the sends and no answer can have arrived.
    for (const protocol::Message& m : c.says) ASSERT_TRUE(bad.Send(m));
    EXPECT_TRUE(Until([&] { return !bad.IsOpen(); }));
    EXPECT_TRUE(good.link.SignedIn());
  }
  Game& later = SignedIn(TokenFor(10));
  EXPECT_TRUE(later.fresh);
  // The good games and the one bad side whose first sign-in was sound made players; no other bad
  // side got as far as an account.
  EXPECT_EQ(Core().Data().Db().execAndGet("SELECT COUNT(*) FROM accounts").getInt(), 3);
}

TEST(Refusals, AGameTooOldAndAnyGameUnderMaintenanceHearWhyAndAreLetGo) {
  struct Case {
    int least_version;
    bool maintenance;
    const char* reason;
  };
  // The first case asks for one version more than the game speaks. The second accepts version 1,
  // which leaves maintenance as the reason to refuse.
  for (const Case c :
       {Case{online::kProtocolVersion + 1, false, "version"}, Case{1, true, "maintenance"}}) {
    SCOPED_TRACE(c.reason);
    server::ServerConfig config;
    config.least_version = c.least_version;
    config.maintenance = c.maintenance;
    LoopbackServer server(config);
    Game game(server);
    // With a wait of 10 ms, a game that did knock again would have time to do so many times in the
    // 0.2 seconds watched below.
    game.link.Keep(server.Address(), TokenFor(3), {std::chrono::milliseconds(10)});
    ASSERT_TRUE(server.RunUntil([&] { return !game.lost.empty(); }, [&] { game.link.Dispatch(); }));
    EXPECT_EQ(game.refused, c.reason);
    EXPECT_FALSE(game.signed_in);
    // A refused game does not knock again by itself.
    game.lost.clear();
    // The condition never holds, so this runs for the full time.
    server.RunUntil([] { return false; }, [&] { game.link.Dispatch(); }, 0.2);
    EXPECT_TRUE(game.lost.empty());
    EXPECT_EQ(server.Game().Core().Data().Db().execAndGet("SELECT COUNT(*) FROM accounts").getInt(),
              0);
  }
}

TEST_F(AccountsTest, OnlyAnOperatorPutsTheServerUnderMaintenanceAndEveryGameHearsIt) {
  Game& player = SignedIn(TokenFor(30));
  Game& boss = SignedIn(TokenFor(31));
  // Operators are named by player id, which is known only once the game has signed in.
  Core().MutableConfig().operators.insert(*boss.link.Player());

  // True here means that the link took the message, not that the server obeyed it.
  ASSERT_TRUE(player.link.Send("maintenance"));
  // Another game still gets in: the command changed nothing, and its sender is still served.
  Game& late = SignedIn(TokenFor(32));
  EXPECT_FALSE(Core().Config().maintenance);
  EXPECT_TRUE(player.link.SignedIn());
  EXPECT_EQ(player.notices + boss.notices + late.notices, 0);

  ASSERT_TRUE(boss.link.Send("maintenance"));
  // The notice goes to the operator who asked for it as well as to the others.
  ASSERT_TRUE(Until([&] { return player.notices == 1 && boss.notices == 1 && late.notices == 1; }));
  EXPECT_TRUE(server_.Game().Upkeep().Active());
  Game& refused = NewGame();
  refused.link.Connect(server_.Address(), TokenFor(33));
  ASSERT_TRUE(Until([&] { return !refused.refused.empty(); }));
  EXPECT_EQ(refused.refused, "maintenance");
}

}  // namespace
