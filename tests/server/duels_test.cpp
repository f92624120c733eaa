#include "server/duels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/net/server_link.h"
#include "server/profiles.h"
#include "support/loopback_server.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::TokenFor;

class NullLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

// A game's link that keeps what the duel search and the relay tell it, as short words.
struct Player {
  Player(LoopbackServer& server, int n) : link(server.Io(), log) {
    link.Connect(server.Address(), TokenFor(n));
    for (const char* kind : {"duel_create", "duel_refresh", "duel_failed", "relay_gone"})
      link.On(kind, [this, kind](const protocol::Message&) { heard.emplace_back(kind); });
    link.On("duel_user", [this](const protocol::Message& m) {
      users.push_back(m.fields["name"].get<std::string>());
    });
    link.On("duel_users", [this](const protocol::Message& m) {
      heard.push_back("users " + std::to_string(m.fields["count"].get<int>()) + " own " +
                      std::to_string(m.fields["own"].get<int>()));
    });
    link.On("duel_go", [this](const protocol::Message& m) {
      heard.push_back(m.fields["host"].get<bool>() ? "go host" : "go guest");
    });
    link.On("play", [this](const protocol::Message& m) {
      heard.push_back("play " + m.fields["text"].get<std::string>());
    });
    link.On("tier", [this](const protocol::Message&) { ++tiers; });
  }
  void Search(int city, double score) {
    link.Send("duel_search", {{"city", city}, {"score", score}});
  }
  nlohmann::json Profile(const std::string& name) const {
    return {{"name", name}, {"head", 3}, {"info", "DE_30"}, {"rank_score", 1000}};
  }
  bool Heard(const std::string& what) const {
    return std::find(heard.begin(), heard.end(), what) != heard.end();
  }

  NullLog log;
  online::ServerLink link;
  std::vector<std::string> heard;
  std::vector<std::string> users;
  int tiers = 0;  // rows of the ladder's tiers heard, the answer that tells a message was taken
};

class DuelsTest : public ::testing::Test {
 protected:
  Player& Add() {
    players_.push_back(std::make_unique<Player>(server_, static_cast<int>(players_.size()) + 1));
    Player& p = *players_.back();
    EXPECT_TRUE(Until([&] { return p.link.SignedIn(); }));
    return p;
  }
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    return server_.RunUntil(
        done,
        [this] {
          for (auto& p : players_) p->link.Dispatch();
        },
        seconds);
  }
  server::Duels& Duels() { return server_.Game().DuelSearch(); }
  static server::ServerConfig ShortGrace() {
    server::ServerConfig config;
    config.relay_grace = std::chrono::milliseconds(300);
    return config;
  }
  // Two players of `city` through the search to the start of their match.
  void Started(Player& a, Player& b, int city) {
    a.Search(city, 1000);
    ASSERT_TRUE(Until([&] { return Duels().Searching() == 1; }));
    b.Search(city, 1000);
    ASSERT_TRUE(Until([&] { return a.Heard("duel_create"); }));
    a.link.Send("duel_room", [&] {
      auto j = a.Profile("Ann");
      j["city"] = city;
      return j;
    }());
    ASSERT_TRUE(Until([&] { return b.Heard("duel_refresh"); }));
    b.link.Send("duel_join", b.Profile("Bob"));
    ASSERT_TRUE(Until([&] { return a.Heard("users 2 own 0"); }));
    a.link.Send("duel_start");
    ASSERT_TRUE(Until([&] { return a.Heard("go host") && b.Heard("go guest"); }));
  }
  // Waits until the server has taken all that `p` sent: one link's messages are taken in order,
  // so a question asked after them is answered after them. Another link's are not.
  void Taken(Player& p) {
    const int before = p.tiers;
    p.link.Send("tiers_get");
    EXPECT_TRUE(Until([&] { return p.tiers == before + server::kTiers; }));
  }

  LoopbackServer server_{ShortGrace()};
  std::vector<std::unique_ptr<Player>> players_;
};

TEST_F(DuelsTest, TwoPlayersOfACityAreGivenARoomAndTheirMatchStartsThroughTheRelay) {
  Player& a = Add();
  Player& b = Add();
  a.Search(2, 1000);
  ASSERT_TRUE(Until([&] { return Duels().Searching() == 1; }));
  b.Search(2, 1100);
  // The one who waited longer hosts the room and makes it; the other is asked to join it.
  ASSERT_TRUE(Until([&] { return a.Heard("duel_create"); }));
  EXPECT_FALSE(b.Heard("duel_create"));
  a.link.Send("duel_room", [&] {
    auto j = a.Profile("Ann");
    j["city"] = 2;
    return j;
  }());
  ASSERT_TRUE(Until([&] { return b.Heard("duel_refresh"); }));
  // The other side cannot start the match, nor can it be started before both are in.
  b.link.Send("duel_start");
  a.link.Send("duel_start");
  Taken(a);
  Taken(b);
  b.link.Send("duel_join", b.Profile("Bo_b"));
  ASSERT_TRUE(Until([&] { return a.Heard("users 2 own 0") && b.Heard("users 2 own 1"); }));
  EXPECT_FALSE(a.Heard("go host"));
  EXPECT_EQ(b.users, (std::vector<std::string>{"Ann", "Bo_b"}));
  a.link.Send("duel_start");
  ASSERT_TRUE(Until([&] { return a.Heard("go host") && b.Heard("go guest"); }));
  a.link.Send("play", {{"id", 9}, {"number", -1}, {"text", "hi_1"}});
  ASSERT_TRUE(Until([&] { return b.Heard("play hi_1"); }));
  EXPECT_EQ(Duels().Searching(), 0u);
}

TEST_F(DuelsTest, OnlyTheSameCityAndNearScoresArePairedAndTheWindowWidensWithTheWait) {
  Player& a = Add();
  Player& b = Add();
  Player& c = Add();
  a.Search(1, 1000);
  ASSERT_TRUE(Until([&] { return Duels().Searching() == 1; }));
  b.Search(3, 1000);  // another city: never
  c.Search(1, 1230);  // beyond the first window, within it after about two seconds
  ASSERT_TRUE(Until([&] { return Duels().Searching() == 3; }));
  EXPECT_FALSE(Until([&] { return a.Heard("duel_create"); }, 0.8));
  ASSERT_TRUE(Until([&] { return a.Heard("duel_create"); }, 4));
  EXPECT_EQ(Duels().Searching(), 1u);
  EXPECT_TRUE(b.heard.empty());
}

TEST_F(DuelsTest, ARoomLeftBeforeItIsMadeFailsForTheOtherAndAThirdPlayerCannotEnterIt) {
  Player& a = Add();
  Player& b = Add();
  Player& c = Add();
  a.Search(4, 900);
  ASSERT_TRUE(Until([&] { return Duels().Searching() == 1; }));
  b.Search(4, 900);
  ASSERT_TRUE(Until([&] { return a.Heard("duel_create"); }));
  // Someone outside the room can neither make it nor join it.
  c.link.Send("duel_room", [&] {
    auto j = c.Profile("Cy");
    j["city"] = 4;
    return j;
  }());
  c.link.Send("duel_join", c.Profile("Cy"));
  a.link.Send("duel_leave");
  ASSERT_TRUE(Until([&] { return b.Heard("duel_failed"); }));
  EXPECT_TRUE(a.users.empty() && b.users.empty() && c.users.empty());
  EXPECT_EQ(Duels().Rooms(), 0u);
  EXPECT_TRUE(c.link.IsOpen());
}

TEST_F(DuelsTest, APlayerWhomTheRelayGaveUpLeavesThePlayedRoomSoTheLastToGoEndsIt) {
  Player& a = Add();
  Player& b = Add();
  Started(a, b, 5);
  ASSERT_FALSE(HasFatalFailure());
  a.link.Close();
  ASSERT_TRUE(Until([&] { return b.Heard("relay_gone"); }));
  EXPECT_EQ(Duels().Rooms(), 1u);
  b.link.Close();
  EXPECT_TRUE(Until([&] { return Duels().Rooms() == 0; }));
}

}  // namespace
