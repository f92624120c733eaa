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
#include <vector>

#include "online/player_pair.h"

namespace online {
namespace {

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

class ArenaMatch : public PlayerPair {
 protected:
  ArenaMatch()
      : PlayerPair({"arena-a", 51, "Amara"}, {"arena-b", 52, "Jonas"}, Road::kServer, OneTable()) {}

  // From the mode hub through the room list into the hall of room 1.
  void IntoTheHall(Player& side) {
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
  void TakeTheSeat(Player& side) {
    Do(side, "tap arena/btn_arena_challenge#1");
    ASSERT_TRUE(Run(10, [&] { return side.game.ui.IsOpen("arena_inside"); }))
        << "the server grants the seat";
    Run(1, [] { return false; });
  }

  // The challenger presses Ready; the champion answers by itself, the countdown runs, the match
  // room is made and joined, and both sides load the match and one has the break.
  void ReadyAndLoad(Player& challenger) {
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

  // Shots until the round's match is over, each compared on both sides; the winner.
  Player* PlayTheRound(int most) {
    const int strokes_before = a_strokes + b_strokes;
    for (int shot = 1; shot <= most && !a.Mgr().m_bGameOver; ++shot) {
      SCOPED_TRACE("shot " + std::to_string(shot));
      if (!Run(10, [&] { return a.OurTurn() || b.OurTurn(); })) {
        ADD_FAILURE() << "a side has the turn";
        return nullptr;
      }
      PlayOneShot();
      if (HasFatalFailure()) return nullptr;
      Compare();
    }
    if (!a.Mgr().m_bGameOver || !b.Mgr().m_bGameOver) {
      ADD_FAILURE() << "the round's match is played to its end";
      return nullptr;
    }
    EXPECT_GT(a_strokes + b_strokes, strokes_before);
    EXPECT_NE(a.Mgr().m_bWin, b.Mgr().m_bWin) << "both judges name the same winner";
    return a.Mgr().m_bWin ? &a : &b;
  }

  std::int64_t TrophiesOnTheServer() {
    SQLite::Statement sum(server->Game().Core().Data().Db(),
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
  const auto at = [&](Player& side) { return &side == &a ? 0 : 1; };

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

  Player* champion = &a;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Player& challenger = Other(*champion);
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

    Player* winner = PlayTheRound(250);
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
    for (Player* side : {&a, &b}) {
      const int n = at(*side);
      const double won = side == winner ? prize : 0;
      EXPECT_EQ(side->Coins(), coins_before[n] - fees[n] + won +
                                   test::LevelRewards(levels_before[n], side->Level()))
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
