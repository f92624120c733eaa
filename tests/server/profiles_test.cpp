/*
 * Runs the profiles area of a real server over loopback and checks what games get back from it:
 * profiles, cues, ladder tiers, and the ladder, global and weekly boards. Server and links share
 * one io context, which the fixture's Until turns while it dispatches the links, so nothing moves
 * unless a test waits. Answers gather by kind in the player's heard map, and tests count them to
 * know when a reply is complete. Messages keep their order on one link but not across links, so a
 * test must wait for one player's writes before another reads them. The clock is a plain field,
 * which lets a test step into the next week.
 */
#include "server/profiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/net/server_link.h"
#include "server/accounts.h"
#include "support/loopback_server.h"

namespace {

using nlohmann::json;
using testing_support::TokenFor;

class NullLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

constexpr std::int64_t kMonday = 1767571200;  // 2026-01-05 00:00 UTC
constexpr std::int64_t kDay = 86400;

// A server with the profiles area on a clock the test sets, and the data folder it keeps.
class ProfileServer {
 public:
  explicit ProfileServer(std::filesystem::path folder) : folder_(std::move(folder)) { Open(); }
  ~ProfileServer() { Close(); }

  // Stops the server and starts it again on the same data, as a restart of the program does.
  void Restart() {
    // The new server listens on a port of its own, so Address() has to be asked again and links
    // made before this do not carry over.
    Close();
    Open();
  }

  asio::io_context& Io() { return io_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(core_->Port()); }
  server::Store& Data() { return core_->Data(); }
  // The profiles area reads this through a lambda at each call, so assigning it moves the server's
  // time at once. It keeps its value over Restart().
  std::int64_t now = kMonday + 3600;

 private:
  void Open() {
    server::ServerConfig config;
    config.host = "127.0.0.1";
    // Port 0 lets the system pick a free one, so that test runs side by side do not collide.
    // Address() reads the real one from the server.
    config.port = 0;
    config.data = folder_;
    // Accounts and Profiles are built on the server, and both are in place before Start() lets
    // games in.
    core_ = std::make_unique<server::Server>(io_, config);
    accounts_ = std::make_unique<server::Accounts>(*core_);
    profiles_ = std::make_unique<server::Profiles>(*core_, [this] { return now; });
    if (const auto problem = core_->Start()) throw std::runtime_error(*problem);
  }
  void Close() {
    // The reverse of the order in Open(): both areas were given a reference to the server, so they
    // go before it.
    profiles_.reset();
    accounts_.reset();
    core_.reset();
    // A context that has stopped runs nothing until restart() is called. The poll then runs the
    // handlers that closing left ready, so they are not left over for the next server.
    io_.restart();
    io_.poll();
  }

  std::filesystem::path folder_;
  // Declared before the server and its areas, so it is destroyed after them, also when Open()
  // throws out of the constructor and Close() is not called.
  asio::io_context io_;
  std::unique_ptr<server::Server> core_;
  std::unique_ptr<server::Accounts> accounts_;
  std::unique_ptr<server::Profiles> profiles_;
};

// A game's link that keeps every answer of the profiles area, by kind.
struct Player {
  Player(asio::io_context& io, int n) : link(io, log), token(TokenFor(n)) {
    for (const char* kind :
         {"profile", "cues", "tier", "ladder_row", "week_row", "global_row", "board_end"}) {
      link.On(kind, [this](const protocol::Message& m) { heard[m.kind].push_back(m.fields); });
    }
  }
  // Looks the kind up with find, since operator[] would add an entry and cannot be used on a const
  // map. A kind not heard yet counts as 0.
  std::size_t Count(const std::string& kind) const {
    const auto found = heard.find(kind);
    return found == heard.end() ? 0 : found->second.size();
  }

  // Declared before link, which is built with it.
  NullLog log;
  online::ServerLink link;
  std::string token;
  std::map<std::string, std::vector<json>> heard;
};

// A full profile as a game sends it. The country is in lower case on purpose: the server is
// expected to give it back as "DE".
json Upload(const std::string& name, double rank_score, double coins = 500) {
  return {{"name", name},
          {"head", 3},
          {"exp", 120},
          {"game_win", 7},
          {"game_total", 10},
          {"balls_potted", 55},
          {"total_winning", 900},
          {"win_streak", 2},
          {"country", "de"},
          {"cue", "cue_4"},
          {"rank_score", rank_score},
          {"vipexp", 30},
          {"trophy", 5},
          {"total_trophy", 9},
          {"champion", 1},
          {"jeton", coins},
          {"cash", 17.5},
          {"flags", std::string(64, '0')}};
}

class ProfilesTest : public ::testing::Test {
 protected:
  ProfilesTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("baize-profiles-test-" + std::to_string(std::random_device{}()))),
        server_(folder_) {}
  ~ProfilesTest() override {
    players_.clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The reference stays good while more players sign in, because the vector holds pointers and the
  // Player itself does not move. It ends with players_.clear().
  Player& SignIn(int n) {
    players_.push_back(std::make_unique<Player>(server_.Io(), n));
    Player& p = *players_.back();
    p.link.Connect(server_.Address(), p.token);
    EXPECT_TRUE(Until([&] { return p.link.SignedIn(); }));
    return p;
  }
  // Signs in, uploads, and waits until the server has stored it.
  Player& Registered(int n, const json& upload) {
    Player& p = SignIn(n);
    p.link.Send("profile_put", upload);
    // The answer to this question shows that the upload sent before it on the same link was taken.
    // What was heard is then cleared, so a test starts counting from zero.
    p.link.Send("profile_get", {{"own", true}});
    EXPECT_TRUE(Until([&] { return p.Count("profile") == 1; }));
    p.heard.clear();
    return p;
  }
  // Measures real time, not the clock the test sets. A turn runs the io context for up to 2 ms and
  // then dispatches the links of all players. The restart is needed because a context that ran out
  // of work would otherwise return at once from the next run.
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      server_.Io().run_for(std::chrono::milliseconds(2));
      server_.Io().restart();
      for (auto& p : players_) p->link.Dispatch();
      if (done()) return true;
    }
    return done();
  }
  // Waits until the server has taken all that `p` sent: its messages are taken in order, and a
  // question asked after them is answered after them. Another player's are not.
  void Taken(Player& p) {
    // One question brings kTiers rows, so the count must rise by exactly that many, whatever was
    // heard before.
    const std::size_t before = p.Count("tier");
    p.link.Send("tiers_get");
    EXPECT_TRUE(Until([&] { return p.Count("tier") == before + server::kTiers; }));
  }
  std::vector<json> Board(Player& p, const std::string& list, int tier, const std::string& row) {
    // Clears answers of all kinds, not just this board's, so check earlier answers before calling
    // this. Waiting for board_end tells an empty board from one still on its way; an empty one
    // gives an empty vector.
    p.heard.clear();
    p.link.Send("board_get", {{"list", list}, {"tier", tier}});
    EXPECT_TRUE(Until([&] { return p.Count("board_end") == 1; }));
    return p.heard[row];
  }

  std::filesystem::path folder_;
  ProfileServer server_;
  std::vector<std::unique_ptr<Player>> players_;
};

TEST_F(ProfilesTest, AnUploadComesBackExactlyAndWritesOnlyTheSendersProfile) {
  Player& ada = Registered(1, Upload("Ada", 1234.25, 98765.5));
  Player& bob = Registered(2, Upload("Bob", 1250));
  // Bob uploads again; nothing he sends can name Ada's profile.
  bob.link.Send("profile_put", Upload("Bob", 1260, 1));
  for (Player* p : {&ada, &bob}) p->link.Send("profile_get", {{"own", true}});
  ASSERT_TRUE(Until([&] { return ada.Count("profile") == 1 && bob.Count("profile") == 1; }));

  // This refers into a vector that grows when Ada's later answers arrive, so it must not be read
  // after the next wait.
  const json& own = ada.heard["profile"][0];
  EXPECT_EQ(own["for"], "own");
  EXPECT_EQ(own["player"], *ada.link.Player());
  json expected = Upload("Ada", 1234.25, 98765.5);
  expected["country"] = "DE";
  for (const auto& [field, value] : expected.items()) {
    // The money fields come back under other names and are checked below: 98765.5 goes up as jeton
    // and returns as cash, 17.5 goes up as cash and returns as crystal.
    if (field == "jeton" || field == "cash" || field == "flags") continue;
    EXPECT_EQ(own[field], value) << field;
  }
  // Coins come back in cash, crystals in crystal.
  EXPECT_EQ(own["cash"], 98765.5);
  EXPECT_EQ(own["crystal"], 17.5);
  EXPECT_EQ(bob.heard["profile"][0]["rank_score"], 1260);
  EXPECT_EQ(bob.heard["profile"][0]["cash"], 1);

  // Ada asks for Bob's card by id, and for opponents: Bob, never herself.
  ada.link.Send("profile_of", {{"player", *bob.link.Player()}});
  // Bob is the one other player stored, so the choice of opponent is certain.
  ada.link.Send("profile_get", {{"own", false}});
  ASSERT_TRUE(Until([&] { return ada.Count("profile") == 3; }));
  EXPECT_EQ(ada.heard["profile"][1]["for"], "card");
  EXPECT_EQ(ada.heard["profile"][1]["name"], "Bob");
  EXPECT_EQ(ada.heard["profile"][2]["for"], "opponent");
  EXPECT_EQ(ada.heard["profile"][2]["player"], *bob.link.Player());
}

TEST_F(ProfilesTest, LadderBoardsPlaceEveryScoreByTheGamesTierRule) {
  struct Case {
    double score;
    int tier;
  };
  // Both ends belong to a tier, the score is rounded down, and a score no tier holds is tier 1.
  const std::vector<Case> cases{{0, 1},    {1099.5, 1}, {1100, 2},   {1299.9, 2},
                                {1500, 4}, {1899, 5},   {5000.5, 6}, {5001, 1}};
  for (std::size_t i = 0; i < cases.size(); ++i)
    Registered(static_cast<int>(i) + 1, Upload("P" + std::to_string(i), cases[i].score));
  Player& reader = *players_.front();
  // Keyed by the exact score, so the scores in the cases must differ. A score that no board showed
  // reads as tier 0 below and fails, as the expected tiers start at 1.
  std::map<double, int> tier_of;
  for (int tier = 1; tier <= server::kTiers; ++tier) {
    // Above the scores in use, so the first row passes the order check.
    double last = 1e18;
    for (const json& row : Board(reader, "ladder", tier, "ladder_row")) {
      EXPECT_EQ(row["tier"], tier);
      EXPECT_LE(row["score"].get<double>(), last) << "best first";
      last = row["score"].get<double>();
      tier_of[last] = tier;
      EXPECT_EQ(row["game_total"], 10);
      EXPECT_EQ(row["country"], "DE");
    }
  }
  for (const Case& c : cases) EXPECT_EQ(tier_of[c.score], c.tier) << c.score;

  // The tiers themselves, in order, as the game asks for them at its start.
  reader.link.Send("tiers_get");
  // The last Board call cleared what was heard, so the count starts from zero here.
  ASSERT_TRUE(Until([&] { return reader.Count("tier") == server::kTiers; }));
  for (int i = 0; i < server::kTiers; ++i) {
    EXPECT_EQ(reader.heard["tier"][i]["place"], i);
    EXPECT_EQ(reader.heard["tier"][i]["minscore"], server::kDefaultTiers[i].minscore);
    EXPECT_EQ(reader.heard["tier"][i]["maxscore"], server::kDefaultTiers[i].maxscore);
  }
}

TEST_F(ProfilesTest, TheGlobalBoardHoldsTheBestHundredBestFirst) {
  constexpr int kPlayers = server::Profiles::kBoardRows + 5;
  // Uploaded from worst to best, so rows in order of arrival would fail. With 100 rows on the
  // board, 105 players score 1001 to 1105 and the board runs from 1105 down to 1006.
  for (int i = 1; i <= kPlayers; ++i) Registered(i, Upload("P" + std::to_string(i), 1000 + i));
  const std::vector<json> rows = Board(*players_.front(), "global", 0, "global_row");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(server::Profiles::kBoardRows));
  EXPECT_EQ(rows.front()["score"], 1000 + kPlayers);
  EXPECT_EQ(rows.front()["name"], "P" + std::to_string(kPlayers));
  EXPECT_EQ(rows.back()["score"], 1000 + kPlayers - server::Profiles::kBoardRows + 1);
}

TEST_F(ProfilesTest, TheWeeklyListSumsThisWeeksPrizesAndStartsAfreshOnMonday) {
  Player& ada = Registered(1, Upload("Ada_the_best", 1000));
  Player& bob = Registered(2, Upload("Bob", 1000));
  for (double prize : {200.0, 300.0}) ada.link.Send("week_prize", {{"score", prize}});
  bob.link.Send("week_prize", {{"score", 400}});
  // A prize of 0 must neither change Bob's sum of 400 nor end his session, which still answers on
  // the next line.
  bob.link.Send("week_prize", {{"score", 0}});
  // Bob's prizes need this wait because Ada asks for the board on another link. Her own prizes go
  // ahead of her question on the same link.
  Taken(bob);

  std::vector<json> rows = Board(ada, "week", 0, "week_row");
  ASSERT_EQ(rows.size(), 2u);
  // A prize is answered with nothing: the only rows are those of the board asked for.
  EXPECT_EQ(bob.Count("week_row"), 0u);
  // The row text is "name_CC_id"; the name's own "_" would split it, so it holds none.
  EXPECT_EQ(rows[0]["row"], "Ada the best_DE_" + std::to_string(*ada.link.Player()));
  EXPECT_EQ(rows[0]["score"], 500);
  EXPECT_EQ(rows[1]["row"], "Bob_DE_" + std::to_string(*bob.link.Player()));
  EXPECT_EQ(rows[1]["score"], 400);

  server_.now = kMonday + 6 * kDay + 86399;  // Sunday, last second: still this week
  EXPECT_EQ(Board(ada, "week", 0, "week_row").size(), 2u);
  // The first second of the next Monday. The clock alone empties the list, with no restart and no
  // new prize.
  server_.now = kMonday + 7 * kDay;
  EXPECT_TRUE(Board(ada, "week", 0, "week_row").empty());
  bob.link.Send("week_prize", {{"score", 50}});
  Taken(bob);
  rows = Board(ada, "week", 0, "week_row");
  ASSERT_EQ(rows.size(), 1u);
  // 50 and not 450: last week's sum is not carried over.
  EXPECT_EQ(rows[0]["score"], 50);
}

TEST_F(ProfilesTest, WhatTheServerStoredOutlivesARestartAndEditedTiersAreServedAfterIt) {
  {
    // The block ends this reference before players_.clear() destroys the player behind it.
    Player& ada = Registered(1, Upload("Ada", 1050));
    ada.link.Send("cues_put", {{"cues", "1/0_5/2_"}});
    // Refused without an answer or a dropped link: cues_get is still answered, with the list sent
    // before.
    ada.link.Send("cues_put", {{"cues", "1/0_'; DROP TABLE profiles;--"}});  // not a cue list
    ada.link.Send("week_prize", {{"score", 70}});
    ada.link.Send("cues_get");
    ASSERT_TRUE(Until([&] { return ada.Count("cues") == 1; }));
    EXPECT_EQ(ada.heard["cues"][0]["cues"], "1/0_5/2_");
  }
  players_.clear();
  server_.Restart();
  // An operator moves the bound between tiers 1 and 2 from 1100 to 1000.
  server_.Data().Exec("UPDATE ladder_tiers SET maxscore = 999 WHERE place = 0");
  // Both rows change together so that the tiers still meet without a gap: 999 ends the first and
  // 1000 starts the second. The restart that follows is what puts the edited bounds into service.
  server_.Data().Exec("UPDATE ladder_tiers SET minscore = 1000 WHERE place = 1");
  server_.Restart();

  Player& ada = SignIn(1);
  ada.link.Send("profile_get", {{"own", true}});
  ada.link.Send("cues_get");
  ada.link.Send("tiers_get");
  ASSERT_TRUE(Until([&] {
    return ada.Count("profile") == 1 && ada.Count("cues") == 1 && ada.Count("tier") == 6;
  }));
  EXPECT_EQ(ada.heard["profile"][0]["rank_score"], 1050);
  EXPECT_EQ(ada.heard["cues"][0]["cues"], "1/0_5/2_");
  EXPECT_EQ(ada.heard["tier"][0]["maxscore"], 999);
  EXPECT_EQ(ada.heard["tier"][1]["minscore"], 1000);
  // The clock was not moved, so the prize of 70 still belongs to this week. The Board calls come
  // last because they clear the answers checked above.
  EXPECT_EQ(Board(ada, "week", 0, "week_row").size(), 1u);
  // The stored score of 1050 moved from tier 1 to tier 2 with the bound.
  EXPECT_TRUE(Board(ada, "ladder", 1, "ladder_row").empty());
  EXPECT_EQ(Board(ada, "ladder", 2, "ladder_row").size(), 1u);
}

TEST_F(ProfilesTest, ABoardThatIsNotOneDropsOnlyTheSessionThatAskedForIt) {
  Player& ada = Registered(1, Upload("Ada", 1000));
  Player& bob = Registered(2, Upload("Bob", 1000));
  bob.link.Send("board_get", {{"list", "secret"}, {"tier", 0}});
  bob.link.Send("board_get", {{"list", "ladder"}, {"tier", 0}});
  ASSERT_TRUE(Until([&] { return !bob.link.IsOpen(); }));
  // Two rows, since Bob's stored profile stays on the board after his link is closed.
  EXPECT_EQ(Board(ada, "global", 0, "global_row").size(), 2u);
}

TEST(ProfileRules, TierAndWeek) {
  // Rounded down to 1099, the last score of tier 1. The -3 below lies in no tier and so falls back
  // to tier 1.
  EXPECT_EQ(server::TierOf(1099.99, server::kDefaultTiers), 1);
  EXPECT_EQ(server::TierOf(1900, server::kDefaultTiers), 6);
  EXPECT_EQ(server::TierOf(-3, server::kDefaultTiers), 1);
  // Weeks turn on Monday 00:00 UTC.
  EXPECT_EQ(server::WeekOf(kMonday - 1) + 1, server::WeekOf(kMonday));
  EXPECT_EQ(server::WeekOf(kMonday), server::WeekOf(kMonday + 7 * kDay - 1));
  EXPECT_EQ(server::WeekOf(0), server::WeekOf(-1));  // 1970-01-01 was a Thursday
  // The week that holds time 0 began three days earlier, on Monday 1969-12-29. The second before
  // it must count as the week before, which a division rounding towards zero would get wrong:
  // shifted by three days it is -1, and -1 divided by a week's seconds gives 0, the same as the
  // Monday itself.
  EXPECT_EQ(server::WeekOf(-3 * kDay - 1) + 1, server::WeekOf(-3 * kDay));
}

}  // namespace
