/*
 * Plays the arena from the players' side: lobby, seats, ready and room steps, round reports,
 * trophies and the rewards of each period. Rig builds the server and its areas over a folder that
 * outlives a restart, with a clock that moves only when a test moves it; Player records the arena
 * messages it hears, and Until drives both. Tests send a message, wait for the answer and then
 * look at the last message of a kind or at how many came. Grace and waiting times run on the real
 * clock, so these tests truly wait for them.
 */
#include "server/arena.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/net/server_link.h"
#include "protocol/catalogue.h"
#include "server/accounts.h"
#include "server/profiles.h"
#include "support/loopback_server.h"

namespace {

using nlohmann::json;
using testing_support::TokenFor;

class NullLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

// In seconds, the unit of the clock that Rig hands to the arena.
constexpr std::int64_t kHour = 3600;

// The arena's settings for the tests: room 1 with two tables of two rounds, room 2 with one table
// whose only round is the final, two rewarded places and short waits.
server::ServerConfig Config() {
  server::ServerConfig config;
  config.host = "127.0.0.1";
  config.port = 0;
  // Settle waits 0.1 seconds by default, well under this and the two waits below, so a test can
  // look at the state before any of them runs out.
  config.relay_grace = std::chrono::milliseconds(300);
  server::ArenaSettings& arena = config.arena;
  // A table is given as maxround, trophy, sceneindex, initprize and mutipower. The second one of
  // room 1, {2, 5, 4, 200, 2}, plays two rounds for 5 trophies in scene 4. The table of room 2
  // gives 7 trophies after a single round in scene 6.
  arena.rooms = {{{2, 5, 3, 100, 2.5}, {2, 5, 4, 200, 2}}, {{1, 7, 6, 1000, 2}}};
  // The order is the order of the places: first place earns 500 jeton, second place 20 cash.
  arena.prizes = {{"jeton", 500}, {"cash", 20}};
  arena.period = std::chrono::hours(1);
  // How long one side's report waits for the other's before it counts alone.
  arena.report_within = std::chrono::milliseconds(300);
  // How long a match may take to start once both sides are ready; after that the challenger loses
  // the chair.
  arena.start_within = std::chrono::milliseconds(300);
  return config;
}

// A server with the areas the arena works with, on a clock the test moves, over a data folder that
// outlives a restart.
class Rig {
 public:
  // The clock stays with the caller and must outlive the Rig, because the arena reads it through
  // this pointer.
  explicit Rig(std::int64_t* now) : now_(now) {
    folder_ = std::filesystem::temp_directory_path() /
              ("baize-arena-test-" + std::to_string(std::random_device{}()));
    Restart();
  }
  ~Rig() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Takes the areas down in the reverse of the order Restart builds them. The arena was given the
  // relay and the server, so it must go before them. The folder stays.
  void Stop() {
    arena_.reset();
    relay_.reset();
    profiles_.reset();
    accounts_.reset();
    server_.reset();
  }
  // The old server goes first, which frees its port and its data before the new one opens them. On
  // the first call port_ is 0 and the system picks a port; later calls use the same one again, so
  // Address stays true across a restart.
  void Restart(server::ServerConfig config = Config()) {
    Stop();
    config.data = folder_;
    config.port = port_;
    server_ = std::make_unique<server::Server>(io_, config);
    accounts_ = std::make_unique<server::Accounts>(*server_);
    profiles_ = std::make_unique<server::Profiles>(*server_);
    relay_ = std::make_unique<server::Relay>(*server_, config.relay_grace);
    // The clock is read anew at each call, so adding to the test's now_ moves the arena's time
    // with no further step.
    arena_ = std::make_unique<server::Arena>(*server_, *relay_, [this] { return *now_; });
    // Throwing ends the test here, rather than letting each later wait run into its limit.
    if (const auto problem = server_->Start()) throw std::runtime_error(*problem);
    port_ = server_->Port();
  }
  asio::io_context& Io() { return io_; }
  server::Server& Core() { return *server_; }
  server::Arena& Arena() { return *arena_; }
  server::Relay& Relay() { return *relay_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  std::int64_t* now_;
  asio::io_context io_;
  std::filesystem::path folder_;
  unsigned short port_ = 0;
  std::unique_ptr<server::Server> server_;
  std::unique_ptr<server::Accounts> accounts_;
  std::unique_ptr<server::Profiles> profiles_;
  std::unique_ptr<server::Relay> relay_;
  std::unique_ptr<server::Arena> arena_;
};

// A game's link that keeps every arena message it hears, in order.
struct Player {
  Player(asio::io_context& io, int n) : link(io, log), token(TokenFor(n)) {
    // One handler for each arena kind, all writing to the same list, so the order between
    // different kinds can be checked too. The handlers capture this, so a Player must not move.
    for (const protocol::KindRule& rule : protocol::ArenaKinds()) {
      link.On(rule.kind, [this](const protocol::Message& m) { heard.push_back(m); });
    }
  }
  // Valid only after signing in; before that there may be no player to read.
  std::int64_t Id() const { return *link.Player(); }
  void Send(std::string_view kind, json fields = json::object()) {
    link.Send(kind, std::move(fields));
  }
  int Count(std::string_view kind) const {
    return static_cast<int>(
        std::count_if(heard.begin(), heard.end(), [&](const auto& m) { return m.kind == kind; }));
  }
  // The fields of the last message of a kind; null when none came.
  json Last(std::string_view kind) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
      if (it->kind == kind) return it->fields;
    }
    // A null result can still be indexed by name: the temporary turns into an object and the field
    // reads as null. Conditions such as Last(kind)[field] == 1 are therefore simply false until
    // the message arrives.
    return nullptr;
  }
  // The last seat update of a table.
  json Seats(int table) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
      if (it->kind == "arena_seats" && it->fields["table"] == table) return it->fields;
    }
    return nullptr;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& m : heard) kinds.push_back(m.kind);
    return kinds;
  }

  NullLog log;
  online::ServerLink link;
  std::string token;
  std::vector<protocol::Message> heard;
};

class ArenaTest : public ::testing::Test {
 protected:
  ArenaTest() : rig_(&now_) {}

  // Each call makes a new Player and link, even for a number used before. The same number means
  // the same token and so the same account, which is how a test brings a player back after a
  // restart.
  Player& Join(int n) {
    players_.push_back(std::make_unique<Player>(rig_.Io(), n));
    Player& p = *players_.back();
    p.link.Connect(rig_.Address(), p.token);
    EXPECT_TRUE(Until([&] { return p.link.SignedIn(); }));
    return p;
  }
  // Signs in and enters a lobby room; what it heard so far is forgotten.
  Player& Enter(int n, int room) {
    Player& p = Join(n);
    p.Send("arena_enter", {{"room", room}});
    // The ranking is the last message a room sends on entry, so once it is here the whole greeting
    // is in and can be forgotten without a late part turning up in a later count.
    EXPECT_TRUE(Until([&] { return p.Count("arena_ranking") == 1; }));
    p.heard.clear();
    return p;
  }
  // Each turn runs the server for 2 ms, hands every player its messages and only then asks the
  // condition. The restart is needed because a context that ran out of work would otherwise stay
  // stopped.
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
      rig_.Io().run_for(std::chrono::milliseconds(2));
      rig_.Io().restart();
      for (auto& p : players_) p->link.Dispatch();
      if (done()) return true;
    }
    return done();
  }
  // Lets the server work for a while, for what must not happen.
  void Settle(double seconds = 0.1) {
    // The condition never holds, so Until works for the whole time given.
    Until([] { return false; }, seconds);
  }

  // Seats `champion` and `challenger` at a table and plays the way to the start of its match.
  void StartMatch(Player& champion, Player& challenger, int table, int scene) {
    // Heads 3 for the champion and 4 for the challenger mark who is who: tests later read head1
    // and head2 to see which of them holds which chair.
    champion.Send("arena_sit", {{"table", table}, {"head", 3}, {"rank_score", 1200}});
    ASSERT_TRUE(Until([&] { return !champion.Last("arena_seat").is_null(); }));
    challenger.Send("arena_sit", {{"table", table}, {"head", 4}, {"rank_score", 1300}});
    ASSERT_TRUE(Until([&] { return !challenger.Last("arena_seat").is_null(); }));
    // Each step waits for the server's answer before the next, since the server ignores steps out
    // of order: the challenger is ready before the champion, the champion makes the room, the
    // challenger joins it, and then the champion starts. A failed ASSERT leaves this helper only;
    // the calling test runs on.
    challenger.Send("arena_ready", {{"chair", 2}});
    ASSERT_TRUE(Until([&] { return champion.Count("arena_other_ready") == 1; }));
    champion.Send("arena_ready", {{"chair", 1}});
    ASSERT_TRUE(Until([&] { return champion.Count("arena_make_room") == 1; }));
    // The scene must be the table's own: 3 or 4 for the tables of room 1, 6 for the one of room 2.
    champion.Send("arena_room_make", {{"sceneindex", scene}});
    ASSERT_TRUE(Until([&] { return challenger.Count("arena_join_room") == 1; }));
    challenger.Send("arena_room_join");
    ASSERT_TRUE(Until([&] { return champion.Last("arena_room_users") == json{{"count", 2}}; }));
    champion.Send("arena_start");
    ASSERT_TRUE(Until([&] {
      return champion.Count("arena_loading") == 1 && challenger.Count("arena_loading") == 1;
    }));
    // Counts in the tests start at the match itself, without the messages of the way there.
    champion.heard.clear();
    challenger.heard.clear();
  }
  // The round is the number of the one being played, starting at 1. A true quit says that the
  // sender leaves the match.
  void Report(Player& p, bool won, int round, bool quit = false) {
    p.Send("arena_round", {{"won", won}, {"round", round}, {"quit", quit}});
  }

  // Ten seconds into an hour, so a period of one hour has 3590 seconds left. It is declared before
  // rig_, which needs its address and reads it.
  std::int64_t now_ = 1000 * kHour + 10;
  Rig rig_;
  std::vector<std::unique_ptr<Player>> players_;
};

TEST_F(ArenaTest, TheLobbyListsItsRoomsAndARoomTellsItsTablesSeatsAndRanking) {
  Player& a = Join(1);
  // Player 2 sits in no chair but is inside room 2, which is why that room lists one user below
  // while room 1, with player a still in the lobby, lists none.
  Enter(2, 2);
  a.Send("arena_lobby", {{"channel", "desktop"}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_rooms_end") == 1; }));
  EXPECT_EQ(a.Kinds(), (std::vector<std::string>{"arena_room", "arena_room", "arena_rooms_end"}));
  EXPECT_EQ(a.heard[0].fields, (json{{"room", 1}, {"users", 0}, {"tables", 2}}));
  EXPECT_EQ(a.heard[1].fields, (json{{"room", 2}, {"users", 1}, {"tables", 1}}));

  a.heard.clear();
  a.Send("arena_enter", {{"room", 1}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_ranking") == 1; }));
  // Each table is followed by its seats, and the ranking closes the list. The table at index 3 is
  // therefore the second one.
  EXPECT_EQ(a.Kinds(), (std::vector<std::string>{"arena_entered", "arena_table", "arena_seats",
                                                 "arena_table", "arena_seats", "arena_ranking"}));
  EXPECT_EQ(a.heard[3].fields, (json{{"table", 2},
                                     {"maxround", 2},
                                     {"trophy", 5},
                                     {"sceneindex", 4},
                                     {"initprize", 200.0},
                                     {"mutipower", 2.0}}));
  EXPECT_EQ(a.Seats(1)["cansit"], true);
  EXPECT_EQ(a.Seats(1)["head1"], 0);
  // Kinds and amounts are two lists joined by underscores in the same order: jeton goes with 500
  // and cash with 20. The seconds are what is left of the period, 3600 - 10 = 3590.
  EXPECT_EQ(a.Last("arena_ranking"),
            (json{{"kinds", "jeton_cash"}, {"amounts", "500_20"}, {"seconds", kHour - 10}}));
}

TEST_F(ArenaTest, TheFirstToSitIsChampionTheNextChallengerAndAPlayerHoldsOneSeat) {
  Player& a = Enter(1, 1);
  Player& b = Enter(2, 1);
  Player& c = Enter(3, 1);
  a.Send("arena_sit", {{"table", 1}, {"head", 0}, {"rank_score", 1200.5}});
  ASSERT_TRUE(Until([&] { return !a.Last("arena_seat").is_null(); }));
  EXPECT_EQ(a.Last("arena_seat"), (json{{"table", 1}, {"chair", 1}, {"result", "champion"}}));
  ASSERT_TRUE(Until([&] { return !c.Seats(1).is_null(); }));
  // A head of 0 would read as an empty chair: a seated player shows at least head 1.
  EXPECT_EQ(c.Seats(1)["head1"], 1);
  EXPECT_EQ(c.Seats(1)["name1"], "player " + std::to_string(a.Id()));
  EXPECT_EQ(c.Seats(1)["rank_score1"], 1200.5);
  // With one chair still free the table takes another player; once the challenger sits, cansit
  // turns false.
  EXPECT_EQ(c.Seats(1)["cansit"], true);

  b.Send("arena_sit", {{"table", 1}, {"head", 7}, {"rank_score", 900}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_opponent") == 1; }));
  EXPECT_EQ(b.Last("arena_seat"), (json{{"table", 1}, {"chair", 2}, {"result", "challenger"}}));
  ASSERT_TRUE(Until([&] { return c.Seats(1)["head2"] == 7; }));
  EXPECT_EQ(c.Seats(1)["cansit"], false);

  // A full table, a second seat, a table the room lacks: refused.
  c.Send("arena_sit", {{"table", 1}, {"head", 2}, {"rank_score", 0}});
  a.Send("arena_sit", {{"table", 2}, {"head", 2}, {"rank_score", 0}});
  b.Send("arena_sit", {{"table", 9}, {"head", 2}, {"rank_score", 0}});
  // The count for a and b includes the answer to their first, granted seat, so their refusal is
  // the second; c was never seated and waits for one.
  ASSERT_TRUE(Until([&] { return c.Count("arena_seat") == 1 && a.Count("arena_seat") == 2; }));
  ASSERT_TRUE(Until([&] { return b.Count("arena_seat") == 2; }));
  for (Player* p : {&c, &a, &b}) EXPECT_EQ(p->Last("arena_seat")["result"], "refused");
  // No seat update for table 2 reached c, so Seats gives null and its head1 reads as null. The
  // refused seats changed nothing there.
  EXPECT_EQ(c.Seats(2)["head1"], nullptr);  // table 2 never changed
}

TEST_F(ArenaTest, NobodyActsForAChairTheServerDidNotGiveThem) {
  Player& a = Enter(1, 1);
  Player& b = Enter(2, 1);
  Player& c = Enter(3, 1);
  a.Send("arena_sit", {{"table", 1}, {"head", 3}, {"rank_score", 0}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_seat") == 1; }));
  b.Send("arena_sit", {{"table", 1}, {"head", 4}, {"rank_score", 0}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_seat") == 1; }));
  // The challenger claims the champion's chair, an outsider claims both, and the champion's
  // ready comes before the challenger's: none of it counts.
  b.Send("arena_ready", {{"chair", 1}});
  c.Send("arena_ready", {{"chair", 2}});
  c.Send("arena_start");
  c.Send("arena_round", {{"won", true}, {"round", 1}, {"quit", false}});
  // The challenger has not been ready for chair 2 yet, so this one is dropped and not remembered:
  // the champion has to send it again further down.
  a.Send("arena_ready", {{"chair", 1}});
  a.Send("arena_room_make", {{"sceneindex", 3}});
  Settle();
  EXPECT_EQ(a.Count("arena_other_ready"), 0);
  EXPECT_EQ(a.Count("arena_make_room"), 0);
  EXPECT_EQ(b.Count("arena_join_room"), 0);
  EXPECT_TRUE(c.link.IsOpen());
  // The real order passes, and only the table's own city makes its room.
  b.Send("arena_ready", {{"chair", 2}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_other_ready") == 1; }));
  a.Send("arena_ready", {{"chair", 1}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_make_room") == 1; }));
  // Scene 4 belongs to table 2, while table 1 plays in scene 3.
  a.Send("arena_room_make", {{"sceneindex", 4}});
  Settle();
  EXPECT_EQ(b.Count("arena_join_room"), 0);
  a.Send("arena_room_make", {{"sceneindex", 3}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_join_room") == 1; }));
}

TEST_F(ArenaTest, TablesPlayRoundsUpToTheFinalWhoseWinnerEarnsTheTrophies) {
  Player& a = Enter(1, 1);
  Player& b = Enter(2, 1);
  Player& watcher = Enter(3, 1);
  StartMatch(a, b, 1, 3);
  // The relay joins the two for the length of the match; after the round neither has a partner
  // until the next room is made.
  EXPECT_EQ(rig_.Relay().PartnerOf(a.Id()), b.Id());

  // Round 1: both say the challenger won. The challenger takes chair 1 and the round goes on.
  Report(a, false, 1);
  // One report alone decides nothing yet. The 0.1 seconds waited here stay under the 300 ms after
  // which it would count by itself.
  Settle();
  EXPECT_EQ(a.Count("arena_round_over"), 0);
  Report(b, true, 1);
  ASSERT_TRUE(Until([&] { return a.Count("arena_round_over") == 1; }));
  ASSERT_TRUE(Until([&] { return b.Count("arena_round_over") == 1; }));
  EXPECT_EQ(a.Last("arena_round_over"), (json{{"final", false}}));
  ASSERT_TRUE(Until([&] { return watcher.Count("arena_notice_round") == 1; }));
  EXPECT_EQ(watcher.Last("arena_notice_round")["winner"], "player " + std::to_string(b.Id()));
  ASSERT_TRUE(Until([&] { return watcher.Seats(1)["round"] == 2; }));
  // The heads have changed places: 4 is the winner b, now in chair 1, and 3 is a, who stays on as
  // challenger.
  EXPECT_EQ(watcher.Seats(1)["head1"], 4);
  EXPECT_EQ(watcher.Seats(1)["head2"], 3);
  EXPECT_FALSE(rig_.Relay().PartnerOf(a.Id()));

  // Round 2, the final: the new champion must ready after the challenger, then wins again.
  a.heard.clear();
  b.heard.clear();
  // The chairs are the new ones, so a now speaks for chair 2 and must be ready first.
  a.Send("arena_ready", {{"chair", 2}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_other_ready") == 1; }));
  b.Send("arena_ready", {{"chair", 1}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_make_room") == 1; }));
  b.Send("arena_room_make", {{"sceneindex", 3}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_join_room") == 1; }));
  a.Send("arena_room_join");
  ASSERT_TRUE(Until([&] { return b.Count("arena_room_users") == 2; }));
  b.Send("arena_start");
  // The one in chair 2 is told that it is not the host, whichever player that was in the round
  // before.
  ASSERT_TRUE(Until([&] { return a.Last("arena_loading") == json{{"host", false}}; }));
  Report(b, true, 2);
  Report(a, false, 2);
  ASSERT_TRUE(Until([&] { return a.Count("arena_round_over") == 1; }));
  EXPECT_EQ(a.Last("arena_round_over"), (json{{"final", true}}));
  // The table gives its 5 trophies once, for the final. b also won round 1, and that added
  // nothing.
  EXPECT_EQ(rig_.Arena().Trophies(b.Id()), 5);
  EXPECT_EQ(rig_.Arena().Trophies(a.Id()), 0);
  // The table is free again, the ranking goes out anew and the new leader is announced.
  ASSERT_TRUE(Until([&] { return watcher.Seats(1)["head1"] == 0; }));
  EXPECT_EQ(watcher.Seats(1)["round"], 1);
  ASSERT_TRUE(Until([&] { return watcher.Count("arena_rank") == 1; }));
  EXPECT_EQ(watcher.Last("arena_rank")["player"], b.Id());
  EXPECT_EQ(watcher.Last("arena_rank")["trophy"], 5.0);
  ASSERT_TRUE(Until([&] { return watcher.Count("arena_notice_rank") == 1; }));
  EXPECT_EQ(watcher.Last("arena_notice_rank")["rank"], 1);
}

TEST_F(ArenaTest, AResultCountsWhenBothAgreeOrOneHasLeft) {
  Player& a = Enter(1, 1);
  Player& b = Enter(2, 1);
  Player& c = Enter(3, 1);
  Player& d = Enter(4, 1);

  // Both claim the round: it counts for nobody, and both are put back in the hall.
  StartMatch(a, b, 1, 3);
  // Two claims to the same round contradict each other. Both players are unseated, so they can sit
  // down again further down.
  Report(a, true, 1);
  Report(b, true, 1);
  ASSERT_TRUE(Until([&] { return a.Count("arena_void") == 1 && b.Count("arena_void") == 1; }));
  ASSERT_TRUE(Until([&] { return d.Seats(1)["head1"] == 0 && d.Seats(1)["head2"] == 0; }));
  EXPECT_EQ(a.Count("arena_round_over"), 0);

  // The challenger quits during the match: the champion is told at once and wins.
  StartMatch(c, d, 2, 4);
  // Quitting is the loser's report and leaving in one message. The champion hears of it without
  // waiting for a timeout, and its own report then closes the round.
  Report(d, false, 1, true);
  ASSERT_TRUE(Until([&] { return c.Count("arena_other_left") == 1; }));
  Report(c, true, 1);
  ASSERT_TRUE(Until([&] { return c.Count("arena_round_over") == 1; }));
  // The one who quit has left the table and is not told the result.
  EXPECT_EQ(d.Count("arena_round_over"), 0);
  ASSERT_TRUE(Until([&] { return a.Seats(2)["round"] == 2; }));
  // Head 3 is c, who keeps chair 1 and waits in round 2 for a new challenger.
  EXPECT_EQ(a.Seats(2)["head1"], 3);
  EXPECT_EQ(a.Seats(2)["head2"], 0);

  // A side that stays silent after the other has reported has left: the reporter's word counts.
  StartMatch(a, b, 1, 3);
  // Only b reports. After the 300 ms of report_within its word stands, a loses its chair without a
  // result, and b moves from chair 2 to chair 1.
  Report(b, true, 1);
  ASSERT_TRUE(Until([&] { return b.Count("arena_round_over") == 1; }));
  EXPECT_EQ(a.Count("arena_round_over"), 0);
  ASSERT_TRUE(Until([&] { return c.Seats(1)["round"] == 2 && c.Seats(1)["head1"] == 4; }));
  EXPECT_EQ(c.Seats(1)["head2"], 0);
}

TEST_F(ArenaTest, APlayerWhoseLinkBreaksInAMatchHasTheReliefOfTheGraceAndThenLoses) {
  Player& a = Enter(1, 1);
  Player& b = Enter(2, 1);
  StartMatch(a, b, 1, 3);
  // The link breaks without a word, unlike a quit, so the relay's grace of 300 ms has to run out
  // first.
  b.link.Close();
  // Within the grace nothing is decided.
  Settle(0.1);
  EXPECT_EQ(a.Count("arena_other_left"), 0);
  ASSERT_TRUE(Until([&] { return a.Count("arena_other_left") == 1; }));
  Report(a, true, 1);
  ASSERT_TRUE(Until([&] { return a.Count("arena_round_over") == 1; }));
  // This was round 1 of a table with two, so the win does not end it.
  EXPECT_EQ(a.Last("arena_round_over"), (json{{"final", false}}));
}

TEST_F(ArenaTest, AChampionWhoLeavesHandsTheTableToTheChallenger) {
  Player& a = Enter(1, 1);
  Player& b = Enter(2, 1);
  a.Send("arena_sit", {{"table", 1}, {"head", 3}, {"rank_score", 0}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_seat") == 1; }));
  b.Send("arena_sit", {{"table", 1}, {"head", 4}, {"rank_score", 0}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_seat") == 1; }));
  b.heard.clear();
  a.Send("arena_stand");
  // The chair message is waited for because it comes after arena_other_left; once it is here, the
  // first entry of the list can be checked.
  ASSERT_TRUE(Until([&] { return b.Count("arena_chair") == 1; }));
  // The page hears that the other left, then that it holds chair 1 (and pays for it in round 1).
  EXPECT_EQ(b.Kinds()[0], "arena_other_left");
  EXPECT_EQ(b.Last("arena_chair"), (json{{"chair", 1}}));
  ASSERT_TRUE(Until([&] { return b.Seats(1)["head1"] == 4 && b.Seats(1)["head2"] == 0; }));
  // The one who left may sit again, as challenger now.
  a.Send("arena_sit", {{"table", 1}, {"head", 3}, {"rank_score", 0}});
  // The second answer, as the first one came when a sat down as champion.
  ASSERT_TRUE(Until([&] { return a.Count("arena_seat") == 2; }));
  EXPECT_EQ(a.Last("arena_seat")["result"], "challenger");
  // A leave that comes with no seat is taken too.
  b.Send("arena_stand");
  // The first of the two frees the chair and makes a the champion; the second finds b without a
  // seat. It does not cost b its link.
  b.Send("arena_stand");
  ASSERT_TRUE(Until([&] { return a.Count("arena_chair") == 1; }));
  EXPECT_TRUE(b.link.IsOpen());
}

TEST_F(ArenaTest, AMatchThatDoesNotStartInTimeUnseatsTheChallenger) {
  Player& a = Enter(1, 1);
  Player& b = Enter(2, 1);
  a.Send("arena_sit", {{"table", 1}, {"head", 3}, {"rank_score", 0}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_seat") == 1; }));
  b.Send("arena_sit", {{"table", 1}, {"head", 4}, {"rank_score", 0}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_seat") == 1; }));
  b.Send("arena_ready", {{"chair", 2}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_other_ready") == 1; }));
  a.Send("arena_ready", {{"chair", 1}});
  // Both are ready but the champion never makes the room, so start_within runs out. The challenger
  // is sent off with arena_no_match, and the champion keeps its chair and is told the other left.
  ASSERT_TRUE(Until([&] { return b.Count("arena_no_match") == 1; }));
  ASSERT_TRUE(Until([&] { return a.Count("arena_other_left") == 1; }));
  ASSERT_TRUE(Until([&] { return a.Seats(1)["head2"] == 0; }));
  EXPECT_EQ(a.Seats(1)["cansit"], true);
}

TEST_F(ArenaTest, MaintenanceRefusesTheLobbyAndEverySeat) {
  Player& a = Enter(1, 1);
  // Switched on after a has entered, so the refusals below meet a player who is already inside the
  // room.
  rig_.Core().MutableConfig().maintenance = true;
  a.Send("arena_lobby", {{"channel", "desktop"}});
  a.Send("arena_sit", {{"table", 1}, {"head", 3}, {"rank_score", 0}});
  // The seat is asked for last on the same link, so by the time its answer is here the lobby
  // request has been answered too.
  ASSERT_TRUE(Until([&] { return a.Count("arena_seat") == 1; }));
  EXPECT_EQ(a.Last("arena_refused"), (json{{"reason", "maintenance"}}));
  EXPECT_EQ(a.Last("arena_seat")["result"], "refused");
  EXPECT_EQ(a.Count("arena_room"), 0);
}

TEST_F(ArenaTest, ChatReachesOnlyTheOtherChairAndCueNoticesTheWholeArena) {
  Player& a = Enter(1, 1);
  Player& b = Enter(2, 1);
  // This player is in the other room: it must not be heard in chat, but it must hear the cue
  // notice.
  Player& c = Enter(3, 2);
  a.Send("arena_sit", {{"table", 1}, {"head", 3}, {"rank_score", 0}});
  ASSERT_TRUE(Until([&] { return a.Count("arena_seat") == 1; }));
  b.Send("arena_sit", {{"table", 1}, {"head", 4}, {"rank_score", 0}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_seat") == 1; }));
  a.Send("arena_chat", {{"text", "hello_1"}});
  // c holds no chair, so there is no one opposite to hear it.
  c.Send("arena_chat", {{"text", "nobody hears me_1"}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_chat_line") == 1; }));
  EXPECT_EQ(b.Last("arena_chat_line"), (json{{"text", "hello_1"}}));
  a.Send("arena_cue", {{"cue", "cue_7"}});
  a.Send("arena_cue", {{"cue", "cue_8"}});  // one notice a while: the second goes nowhere
  ASSERT_TRUE(Until([&] { return c.Count("arena_notice_cue") == 1; }));
  EXPECT_EQ(c.Last("arena_notice_cue")["cue"], "cue_7");
  Settle();
  // Looked at again after a pause, so that a late second notice would show.
  EXPECT_EQ(c.Count("arena_notice_cue"), 1);
  // The sender gets neither its own notice nor its own line of chat.
  EXPECT_EQ(a.Count("arena_notice_cue"), 0);
  EXPECT_EQ(a.Count("arena_chat_line"), 0);
}

// A final of the one-round table of room 2, won by `winner`.
class ArenaPeriodTest : public ArenaTest {
 protected:
  // The table has one round, so a single agreed report is already the final and frees it for the
  // next call. Both lists are emptied at the end: a reward counted afterwards came after this
  // match.
  void WinFinal(Player& winner, Player& loser) {
    StartMatch(winner, loser, 1, 6);
    Report(winner, true, 1);
    Report(loser, false, 1);
    ASSERT_TRUE(Until([&] { return winner.Count("arena_round_over") == 1; }));
    winner.heard.clear();
    loser.heard.clear();
  }
};

TEST_F(ArenaPeriodTest, RewardsGoOutOneAtATimeEachOnceAlsoToAPlayerWhoWasAway) {
  Player& a = Enter(1, 2);
  Player& b = Enter(2, 2);
  WinFinal(a, b);
  WinFinal(b, a);
  WinFinal(b, a);
  // Two finals at 7 trophies make 14 for b. a has 7 from the first one, which puts b in place 1
  // and a in place 2.
  EXPECT_EQ(rig_.Arena().Trophies(b.Id()), 14);
  const std::int64_t a_id = a.Id();
  a.link.Close();
  ASSERT_TRUE(Until([&] { return !a.link.IsOpen(); }));
  Settle();

  // The period ends: b, in the arena, is handed place 1 at once; a, away, is kept place 2.
  now_ += kHour;
  rig_.Arena().SettlePeriods();
  ASSERT_TRUE(Until([&] { return b.Count("arena_reward") == 1; }));
  EXPECT_EQ(b.Last("arena_reward")["place"], 1);
  EXPECT_EQ(b.Last("arena_reward")["prize"], "jeton");
  EXPECT_EQ(b.Last("arena_reward")["amount"], "500");
  // Trophies count for one period, so they start again from nothing once it is settled.
  EXPECT_EQ(rig_.Arena().Trophies(b.Id()), 0);

  // b wins the next period too; its reward waits until the first one is acknowledged.
  WinFinal(b, Enter(3, 2));
  now_ += kHour;
  rig_.Arena().SettlePeriods();
  b.Send("arena_lobby", {{"channel", "desktop"}});
  ASSERT_TRUE(Until([&] { return b.Count("arena_rooms_end") == 1; }));
  Settle();
  // Zero means that the second reward is held back and that the first is not repeated on the same
  // link, even though b has asked for the lobby again.
  EXPECT_EQ(b.Count("arena_reward"), 0);
  b.Send("arena_reward_ack", {{"reward", 999}});  // not b's: changes nothing
  Settle();
  EXPECT_EQ(b.Count("arena_reward"), 0);

  // The server restarts before b has acknowledged: nothing is lost.
  rig_.Restart();
  Player& a2 = Join(1);
  EXPECT_EQ(a2.Id(), a_id);
  // Asking for the lobby is the contact that brings out a waiting reward; signing in alone is not
  // what the test relies on.
  a2.Send("arena_lobby", {{"channel", "desktop"}});
  ASSERT_TRUE(Until([&] { return a2.Count("arena_reward") == 1; }));
  EXPECT_EQ(a2.Last("arena_reward")["place"], 2);
  EXPECT_EQ(a2.Last("arena_reward")["prize"], "cash");
  const json a_reward = a2.Last("arena_reward");
  a2.Send("arena_reward_ack", {{"reward", a_reward["reward"]}});
  Settle();
  // a placed in the first period only, so nothing follows its acknowledgement.
  EXPECT_EQ(a2.Count("arena_reward"), 1);

  Player& b2 = Join(2);
  b2.Send("arena_lobby", {{"channel", "desktop"}});
  ASSERT_TRUE(Until([&] { return b2.Count("arena_reward") == 1; }));
  const json old = b2.Last("arena_reward");
  // The first reward comes again because b never acknowledged it; being sent is not enough to
  // settle it.
  EXPECT_EQ(old["place"], 1);
  b2.Send("arena_reward_ack", {{"reward", old["reward"]}});
  // The acknowledgement of the first sets the second free without another visit to the lobby.
  ASSERT_TRUE(Until([&] { return b2.Count("arena_reward") == 2; }));
  EXPECT_NE(b2.Last("arena_reward")["reward"], old["reward"]);
  b2.Send("arena_reward_ack", {{"reward", b2.Last("arena_reward")["reward"]}});
  Settle();
  // Each went once: a new contact finds none.
  b2.heard.clear();
  b2.Send("arena_lobby", {{"channel", "desktop"}});
  ASSERT_TRUE(Until([&] { return b2.Count("arena_rooms_end") == 1; }));
  Settle();
  EXPECT_EQ(b2.Count("arena_reward"), 0);
}

TEST(ArenaSettingsTest, TheConfigurationFileIsCheckedAndTheDefaultsWork) {
  const server::ArenaSettings defaults = server::DefaultArenaSettings();
  EXPECT_GE(defaults.rooms.size(), 2u);
  EXPECT_EQ(server::JoinedKinds({{"jeton", 5}, {"huafei", 1}}), "jeton_huafei");
  // Whole amounts are written without a decimal part and broken ones keep theirs: 5 and 2.5 become
  // 5_2.5.
  EXPECT_EQ(server::JoinedAmounts({{"jeton", 5}, {"cash", 2.5}}), "5_2.5");

  server::ArenaSettings read = defaults;
  // The result holds a problem when there is one, so false means the settings were read.
  EXPECT_FALSE(server::ReadArenaSettings(
      json::parse(R"({"rooms": [{"tables": [{"maxround": 3, "sceneindex": 7}]}],
                      "prizes": [{"kind": "cash", "amount": 9}], "period_hours": 24})"),
      read));
  // The rooms in the file replace the default ones, of which there are at least two, and are not
  // added to them.
  ASSERT_EQ(read.rooms.size(), 1u);
  EXPECT_EQ(read.rooms[0][0].maxround, 3);
  EXPECT_EQ(read.rooms[0][0].sceneindex, 7);
  EXPECT_EQ(read.rooms[0][0].initprize, 100);  // the table's default
  EXPECT_EQ(read.period, std::chrono::hours(24));

  // Each text breaks one rule: no rooms, no rounds, a factor of zero, an underscore in a kind, a
  // negative amount, a period of zero hours, a ranking without rows. The underscore matters
  // because it separates the kinds in the joined list, where a_b would read as two.
  for (const char* bad : {R"({"rooms": []})", R"({"rooms": [{"tables": [{"maxround": 0}]}]})",
                          R"({"rooms": [{"tables": [{"mutipower": 0}]}]})",
                          R"({"prizes": [{"kind": "a_b", "amount": 1}]})",
                          R"({"prizes": [{"kind": "jeton", "amount": -1}]})",
                          R"({"period_hours": 0})", R"({"ranking_rows": 0})"}) {
    // A fresh copy for each case, so nothing read from one bad text can affect the next.
    server::ArenaSettings s = defaults;
    EXPECT_TRUE(server::ReadArenaSettings(json::parse(bad), s)) << bad;
  }
}

}  // namespace
