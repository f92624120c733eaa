// Two real games meet at an arena table of a real server and play it through its final by real
// touches: the mode hub, the room list, the hall, a seat each, Ready, the start countdown, the
// match over the server's relay, the next round with the winner as champion, and the final.
// After each stroke both tables are the same to the last bit and both judges say the same; every
// coin of both players is accounted for against the table's fee chain, and the final's trophies
// reach the winner's profile and the server's ranking.

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "game/scripts/tables/progression_tables.h"
#include "online/lan_players.h"
#include "support/loopback_server.h"

namespace online {
namespace {

using nlohmann::json;
using testing_support::LoopbackServer;

// One room with one table of two rounds: a fee chain of 100, 100 and 300 coins (250 raised to
// the next hundred), a pool of 500 and three trophies for the final's winner.
constexpr int kRounds = 2;
constexpr double kTrophies = 3;
const std::vector<double> kFees = {100, 100, 300};
constexpr double kPool = 500;

server::ServerConfig OneTable() {
  server::ServerConfig config;
  config.arena.rooms = {{{kRounds, static_cast<int>(kTrophies), 1, 100, 2.5}}};
  config.arena.prizes = {{"jeton", 500}};
  return config;
}

apps::HostOptions WithServer(apps::HostOptions options, const std::string& address,
                             std::string name) {
  options.server = address;
  options.name = std::move(name);
  return options;
}

struct Contender : Player {
  Contender(const std::filesystem::path& folder, std::uint64_t seed, const std::string& address,
            std::string name)
      : Player(WithServer(test::DrivenOptionsIn(folder, seed), address, std::move(name))) {}
  double Coins() { return game.currency.m_cash; }
  int Level() { return game.record_userdata.GetLv(); }
  const game::UserInfo& Profile() { return game.record_userdata.data.userinfo; }
};

// A rule message as the other side reads it: the own "you" is the other's "he" or "him".
std::string AsTheOtherSees(const std::string& id) {
  const auto swap = [&](const std::string& from, const std::string& to) {
    return id.rfind(from, 0) == 0 ? to + id.substr(from.size()) : std::string();
  };
  for (const auto& [mine, theirs] :
       {std::pair{"rule_you_turn", "rule_him_turn"}, std::pair{"rule_you_call", "rule_him_call"},
        std::pair{"rule_you_", "rule_he_"}}) {
    if (std::string seen = swap(mine, theirs); !seen.empty()) return seen;
    if (std::string seen = swap(theirs, mine); !seen.empty()) return seen;
  }
  return id;
}

class ArenaMatch : public ::testing::Test {
 protected:
  LoopbackServer server{OneTable()};
  test::FreshFolder first_folder{"arena-a"};
  test::FreshFolder second_folder{"arena-b"};
  Contender a{first_folder, 51, server.Address(), "Amara"};
  Contender b{second_folder, 52, server.Address(), "Jonas"};

  bool Run(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Serve();
      a.driver.Frame();
      Serve();
      b.driver.Frame();
    }
    return done();
  }
  void Serve() {
    server.Io().poll();
    server.Io().restart();
  }
  void Do(Player& side, const std::string& command) {
    side.Do(command);
    Serve();
  }
  Contender& Other(Contender& side) { return &side == &a ? b : a; }

  // The coins of the levels a side rose by since `before`.
  static double LevelRewards(Contender& side, int before) {
    double coins = 0;
    for (int level = before + 1; level <= side.Level(); ++level)
      coins += game::exl_grade_data.reward[static_cast<std::size_t>(level - 1)];
    return coins;
  }
  // Closes what a round's end may lay over the table room or the hall: a level's reward, the
  // reward box, a gift pack.
  void CloseDialogs(Contender& side) {
    for (int key = 0; key < 6 && !side.Dialogs().empty(); ++key) {
      Do(side, "key 27");
      Run(0.5, [] { return false; });
    }
    EXPECT_EQ(side.Dialogs(), test::DriverChecks::Strings{});
  }

  // From the mode hub through the room list into the hall of room 1.
  void IntoTheHall(Contender& side) {
    side.ToTheHub();
    Do(side, "tap gamemodel/btn_model_arena");
    ASSERT_TRUE(Run(20, [&] { return side.Shown("arena_room_list/btn_join_room#1"); }))
        << "the server lists its rooms";
    Run(1, [] { return false; });
    Do(side, "tap arena_room_list/btn_join_room#1");
    ASSERT_TRUE(Run(10, [&] {
      return side.game.ui.IsOpen("arena") && side.Shown("arena/btn_arena_challenge#1") &&
             side.Mgr().m_tableinfo.count(1) == 1 && side.Mgr().m_tableinfo[1].seated;
    })) << "the hall shows the room's table";
    Run(1, [] { return false; });
    // The ranking panel slides in over the tables on the first hall of a run; a player slides it
    // away to reach them.
    Do(side, "tap arena/btn_arenarank_hide");
    Run(0.6, [] { return false; });
  }
  void TakeTheSeat(Contender& side) {
    Do(side, "tap arena/btn_arena_challenge#1");
    ASSERT_TRUE(Run(10, [&] { return side.game.ui.IsOpen("arena_inside"); }))
        << "the server grants the seat";
    Run(1, [] { return false; });
  }

  // The challenger presses Ready; the champion answers by itself, the countdown runs, the match
  // room is made and joined, and both sides load the match and one has the break.
  void ReadyAndLoad(Contender& challenger) {
    ASSERT_TRUE(Run(10, [&] {
      return challenger.Get("arena_inside/btn_ready")["enabled"] == true &&
             challenger.Mgr().GetTableUserCount(challenger.Mgr().m_tableid) == 2;
    })) << "the challenger sees both chairs taken";
    Do(challenger, "tap arena_inside/btn_ready");
    ASSERT_TRUE(Run(60, [&] {
      return a.Mgr().m_mode == game::MODE_WIFI && b.Mgr().m_mode == game::MODE_WIFI &&
             (a.OurTurn() || b.OurTurn());
    })) << "the countdown starts the match and both load it";
    EXPECT_EQ(a.Table().Difference(b.Table()), "") << "both rack the champion's order";
    EXPECT_EQ(a.Text("game/othername_game"), b.Text("game/selfname_game"))
        << "each side's match names the other";
    EXPECT_EQ(b.Text("game/othername_game"), a.Text("game/selfname_game"));
  }

  void PlayOneShot() {
    Contender& shooter = a.OurTurn() ? a : b;
    ASSERT_TRUE(shooter.OurTurn());
    Do(shooter, "autoplay 1");
    ASSERT_TRUE(Run(60, [&] {
      return (a.AtRest() && b.AtRest() && a.Mgr().m_curRound == b.Mgr().m_curRound) ||
             (a.Mgr().m_bGameOver && b.Mgr().m_bGameOver);
    })) << "both tables come to rest and judge the shot";
    Run(2, [&] { return a.OurTurn() || b.OurTurn() || a.Mgr().m_bGameOver; });
  }

  // Shots until the round's match is over, each compared on both sides; the winner.
  Contender* PlayTheRound(int most) {
    int strokes[2] = {0, 0};
    for (int shot = 1; shot <= most && !a.Mgr().m_bGameOver; ++shot) {
      SCOPED_TRACE("shot " + std::to_string(shot));
      if (!Run(10, [&] { return a.OurTurn() || b.OurTurn(); })) {
        ADD_FAILURE() << "a side has the turn";
        return nullptr;
      }
      ++strokes[a.OurTurn() ? 0 : 1];
      PlayOneShot();
      if (HasFatalFailure()) return nullptr;
      EXPECT_EQ(a.Table().Difference(b.Table()), "");
      const json here = a.Match();
      const json there = b.Match();
      EXPECT_EQ(here["turn"].get<int>(), 3 - there["turn"].get<int>()) << "the same player's turn";
      EXPECT_EQ(here["groups"][0], there["groups"][1]);
      EXPECT_EQ(here["in_hand"], there["in_hand"]);
      EXPECT_EQ(AsTheOtherSees(here["message"]), there["message"]) << "the same rule message";
      EXPECT_EQ(here["over"], there["over"]);
      if (here["over"].get<bool>()) break;
    }
    if (!a.Mgr().m_bGameOver || !b.Mgr().m_bGameOver) {
      ADD_FAILURE() << "the round's match is played to its end";
      return nullptr;
    }
    EXPECT_GT(strokes[0] + strokes[1], 0);
    EXPECT_NE(a.Mgr().m_bWin, b.Mgr().m_bWin) << "both judges name the same winner";
    return a.Mgr().m_bWin ? &a : &b;
  }

  std::int64_t TrophiesOnTheServer() {
    SQLite::Statement sum(server.Game().Core().Data().Db(),
                          "SELECT COALESCE(MAX(trophies), 0) FROM arena_trophies");
    return sum.executeStep() ? sum.getColumn(0).getInt64() : -1;
  }
};

TEST_F(ArenaMatch, TwoGamesPlayATableThroughItsFinalAndEveryCoinIsAccountedFor) {
  a.game.record_userdata.data.userinfo.head = 3;
  b.game.record_userdata.data.userinfo.head = 4;
  const double coins_before[2] = {a.Coins(), b.Coins()};
  const int levels_before[2] = {a.Level(), b.Level()};
  const double trophies_before[2] = {a.Profile().trophy, b.Profile().trophy};
  double fees[2] = {0, 0};
  const auto at = [&](Contender& side) { return &side == &a ? 0 : 1; };

  IntoTheHall(a);
  IntoTheHall(b);
  ASSERT_FALSE(HasFatalFailure());
  TakeTheSeat(a);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(a.Mgr().m_chairid, 1) << "the first at an empty table holds it";
  EXPECT_EQ(a.Coins(), coins_before[0] - kFees[0]) << "the champion's fee of round 1";
  fees[0] += kFees[0];
  TakeTheSeat(b);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(b.Mgr().m_chairid, 2);
  EXPECT_EQ(b.Coins(), coins_before[1]) << "a challenger pays on Ready";

  Contender* champion = &a;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Contender& challenger = Other(*champion);
    ASSERT_EQ(challenger.Mgr().m_chairid, 2);
    ASSERT_EQ(challenger.Mgr().m_curround, round);
    const double fee = kFees[static_cast<std::size_t>(round)];
    const double challenger_coins = challenger.Coins();
    const double champion_coins = champion->Coins();
    ReadyAndLoad(challenger);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(challenger.Coins(), challenger_coins - fee) << "the challenger's fee, once";
    EXPECT_EQ(champion->Coins(), champion_coins) << "the champion pays nothing more";
    fees[at(challenger)] += fee;

    Contender* winner = PlayTheRound(250);
    ASSERT_NE(winner, nullptr);
    if (round < kRounds) {
      ASSERT_TRUE(Run(60, [&] {
        return a.game.ui.IsOpen("arena_inside") && b.game.ui.IsOpen("arena_inside") &&
               a.Mgr().m_curround == round + 1 && b.Mgr().m_curround == round + 1;
      })) << "both are back at the table for the next round";
      EXPECT_EQ(winner->Mgr().m_chairid, 1) << "the winner holds the table";
      EXPECT_EQ(Other(*winner).Mgr().m_chairid, 2);
      CloseDialogs(a);
      CloseDialogs(b);
      champion = winner;
      continue;
    }

    // The final: both go to the hall, and the winner is paid 80 % of the pool, rounded up.
    ASSERT_TRUE(Run(60, [&] { return a.game.ui.IsOpen("arena") && b.game.ui.IsOpen("arena"); }))
        << "the final's end leads both to the hall";
    const double prize = std::ceil(kPool * 0.8);
    for (Contender* side : {&a, &b}) {
      const int n = at(*side);
      const double won = side == winner ? prize : 0;
      EXPECT_EQ(side->Coins(),
                coins_before[n] - fees[n] + won + LevelRewards(*side, levels_before[n]))
          << (n == 0 ? "a" : "b") << ": the fees paid and the prize won";
    }
    EXPECT_EQ(fees[0] + fees[1], kPool) << "every fee of the chain went into the pool";
    EXPECT_EQ(winner->Profile().trophy, trophies_before[at(*winner)] + kTrophies);
    EXPECT_EQ(Other(*winner).Profile().trophy, trophies_before[at(Other(*winner))]);
    ASSERT_TRUE(Run(10, [&] { return TrophiesOnTheServer() == kTrophies; }))
        << "the server counts the final's trophies";
    ASSERT_TRUE(Run(10, [&] {
      const auto& ranking = winner->Mgr().m_arena_ranklist;
      const auto first = ranking.find(1);
      return first != ranking.end() && first->second.trophy == kTrophies;
    })) << "the winner's ranking shows the trophies in first place";
  }
  EXPECT_EQ(a.Problems(), test::DriverChecks::Strings{});
  EXPECT_EQ(b.Problems(), test::DriverChecks::Strings{});
}

}  // namespace
}  // namespace online
