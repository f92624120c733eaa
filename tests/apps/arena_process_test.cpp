// Two games, each a baize-drive process of its own, meet at an arena table of a baize-server
// process and play it through its final by real touches. After every stroke both tables are read
// and compared to the last bit and both judges must agree; at the end every coin of both players
// is accounted for against the table's fee chain, and the final's trophies are in the winner's
// profile and at the top of the ranking both games are shown.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/process_duo.h"

#ifndef BAIZE_SERVER_PROGRAM
#error "BAIZE_SERVER_PROGRAM must name the baize-server program"
#endif

namespace {

using namespace process_duo;

// One room with one table of two rounds: fees of 100, 100 and 300 coins (250 raised to the next
// hundred), a pool of 500, three trophies for the final's winner.
constexpr int kRounds = 2;
constexpr double kTrophies = 3;
const std::vector<double> kFees = {100, 100, 300};
constexpr double kPool = 500;
constexpr const char* kArenaConfig = R"({"arena": {
  "rooms": [{"tables": [{"maxround": 2, "trophy": 3, "sceneindex": 1, "initprize": 100,
                         "mutipower": 2.5}]}],
  "prizes": [{"kind": "jeton", "amount": 500}]}})";

double Trophies(Game& side) {
  return side.Run("record")["data"]["data"]["userinfo"].value("trophy", 0.0);
}

class ArenaProcesses : public TwoGameProcesses {
 protected:
  ArenaProcesses() : TwoGameProcesses("arena-process") {}

  // From the mode hub through the room list into the hall of room 1, the ranking panel slid away
  // from the tables.
  void IntoTheHall(Game& side, Game& other) {
    side.Run("tap gamemodel/btn_model_arena");
    ASSERT_TRUE(TogetherUntil(side, other, 20,
                              [&] { return side.Shown("arena_room_list/btn_join_room#1"); }))
        << "the server lists its rooms\n"
        << side.Log();
    side.Run("wait 1");
    side.Run("tap arena_room_list/btn_join_room#1");
    ASSERT_TRUE(TogetherUntil(side, other, 20, [&] {
      return side.IsOpen("arena") && side.Get("arena/dt_arena_round#1").value("text", "") == "1/2";
    })) << "the hall shows the table";
    side.Run("wait 1");
    side.Run("tap arena/btn_arenarank_hide");
    side.Run("wait 0.6");
  }
  void TakeTheSeat(Game& side, Game& other) {
    side.Run("tap arena/btn_arena_challenge#1");
    ASSERT_TRUE(TogetherUntil(side, other, 20, [&] { return side.IsOpen("arena_inside"); }))
        << "the server grants the seat\n"
        << side.Log();
    side.Run("wait 1");
  }
};

TEST_F(ArenaProcesses, TwoGamesPlayATableThroughItsFinalThroughAServer) {
  const std::filesystem::path config = Folder("server") / "config.json";
  std::ofstream(config) << kArenaConfig;
  ChildProcess server(BAIZE_SERVER_PROGRAM,
                      {"--listen", "127.0.0.1:0", "--data", (Folder("server") / "data").string(),
                       "--config", config.string()},
                      (Folder("server") / "server.log").string());
  const auto said = server.ReadLine(std::chrono::seconds(20));
  ASSERT_TRUE(said) << "the server starts";
  const std::string address = said->substr(said->rfind(' ') + 1);
  ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << *said;
  Game a(Folder("a"), "Amara", {"--seed", "71", "--server", address});
  Game b(Folder("b"), "Jonas", {"--seed", "72", "--server", address});
  a.ToTheHub();
  b.ToTheHub();
  const double coins_before[2] = {a.Coins(), b.Coins()};
  const int levels_before[2] = {a.Level(), b.Level()};
  const double trophies_before[2] = {Trophies(a), Trophies(b)};
  double fees[2] = {0, 0};

  IntoTheHall(a, b);
  IntoTheHall(b, a);
  ASSERT_FALSE(HasFatalFailure());
  TakeTheSeat(a, b);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(a.Coins(), coins_before[0] - kFees[0]) << "the champion's fee of round 1";
  fees[0] += kFees[0];
  TakeTheSeat(b, a);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(b.Coins(), coins_before[1]) << "a challenger pays on Ready";

  Game* champion = &a;
  Game* winner = nullptr;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Game& challenger = champion == &a ? b : a;
    const int n = &challenger == &a ? 0 : 1;
    ASSERT_TRUE(TogetherUntil(a, b, 20, [&] {
      return challenger.Enabled("arena_inside/btn_ready");
    })) << "the challenger may get ready";
    const double challenger_coins = challenger.Coins();
    const double champion_coins = champion->Coins();
    challenger.Run("tap arena_inside/btn_ready");
    ASSERT_TRUE(TogetherUntil(a, b, 60, [&] { return a.OurTurn() || b.OurTurn(); }))
        << "the countdown starts the match and both load it\n"
        << a.Log() << "\n----\n"
        << b.Log();
    const double fee = kFees[static_cast<std::size_t>(round)];
    EXPECT_EQ(challenger.Coins(), challenger_coins - fee) << "the challenger's fee, once";
    EXPECT_EQ(champion->Coins(), champion_coins);
    fees[n] += fee;
    // The cue ball in hand is shown live on the other side, as its aim arrives: the tables agree
    // once the aim of the moment has.
    EXPECT_TRUE(TogetherUntil(a, b, 5, [&] { return a.Match()["bits"] == b.Match()["bits"]; }))
        << "both rack the champion's order\n"
        << a.Match()["bits"] << "\n"
        << b.Match()["bits"];
    EXPECT_EQ(a.Get("game/othername_game")["text"], b.Name());
    EXPECT_EQ(b.Get("game/othername_game")["text"], a.Name());

    int a_strokes = 0, b_strokes = 0;
    for (int shot = 1; shot <= 250 && !(a.Over() && b.Over()); ++shot) {
      SCOPED_TRACE("shot " + std::to_string(shot));
      PlayOneShot(a, b, a_strokes, b_strokes);
      ASSERT_FALSE(HasFatalFailure()) << a.Log() << "\n----\n" << b.Log();
    }
    ASSERT_TRUE(a.Over() && b.Over()) << "the round's match is played to its end";
    winner = a.Match()["won"].get<bool>() ? &a : &b;
    if (round == kRounds) break;
    ASSERT_TRUE(TogetherUntil(a, b, 60, [&] {
      return a.IsOpen("arena_inside") && b.IsOpen("arena_inside") &&
             a.Get("arena_inside/dt_aroom_round")["text"] == "2/2" &&
             b.Get("arena_inside/dt_aroom_round")["text"] == "2/2";
    })) << "both are back at the table for the final";
    CloseDialogs(a, b);
    champion = winner;
  }
  ASSERT_NE(winner, nullptr);

  // The final's end leads both to the hall; its winner is paid 80 % of the pool, rounded up.
  ASSERT_TRUE(TogetherUntil(a, b, 60, [&] { return a.IsOpen("arena") && b.IsOpen("arena"); }))
      << "both go to the hall";
  Together(a, b, "wait 1");
  const double prize = std::ceil(kPool * 0.8);
  Game* sides[2] = {&a, &b};
  for (int n = 0; n < 2; ++n) {
    Game& side = *sides[n];
    const bool won = &side == winner;
    EXPECT_EQ(side.Coins(), coins_before[n] - fees[n] + (won ? prize : 0) +
                                LevelRewards(levels_before[n], side.Level()))
        << side.Name() << ": the fees paid and the prize won";
    EXPECT_EQ(Trophies(side), trophies_before[n] + (won ? kTrophies : 0)) << side.Name();
  }
  EXPECT_EQ(fees[0] + fees[1], kPool) << "every fee of the chain went into the pool";
  CloseDialogs(a, b);
  for (Game* side : {&a, &b}) {
    ASSERT_TRUE(TogetherUntil(a, b, 10, [&] {
      return side->Get("arena/dt_arenarank_item_name#1")["text"] == winner->Name();
    })) << "the ranking that the server sends names the final's winner first";
    EXPECT_EQ(side->Get("arena/dt_arenarank_item_trophy#1")["text"], "3");
    EXPECT_EQ(side->Run("audit")["problems"], json::array());
  }
  EXPECT_FALSE(HasFailure()) << a.Log() << "\n----\n" << b.Log();
}

}  // namespace
