// Games and the server die mid-way, as a crash or a pulled plug would end them: the game that is
// left never hangs and goes on by the rules of the moment, and a server started again on its
// data folder knows everything it had acknowledged before. The kills in a match are also made
// while the games reach the server through a slow proxy.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/scripts/codes.h"
#include "game/scripts/tables/level_table.h"
#include "support/process_duo.h"

namespace {

using namespace process_duo;
using std::chrono::milliseconds;

const game::LevelData& kCityRow = game::exl_level_data[kCity - 1];

class OnlineKills : public DuelProcesses {
 protected:
  OnlineKills() : DuelProcesses("online-kill") {}

  // Whether the game is loading a match.
  static bool Loading(Game& side) {
    const json pages = side.Run("pages");
    for (const json& page : pages["windows"])
      if (page == "loading") return true;
    return false;
  }
  // The game is in a match against the computer that has got under way.
  static bool AgainstTheComputer(Game& side) {
    const json match = side.Match();
    return match["mode"] == game::MODE_PK && match.value("running", false) && !Loading(side);
  }
};

// The road between the games and the server: direct, or through a proxy that holds everything
// back 300 ms each way.
struct Road {
  const char* name;
  milliseconds delay;
};
void PrintTo(const Road& road, std::ostream* out) {
  *out << road.name;
}

class OnlineKillsOnEveryRoad : public OnlineKills, public testing::WithParamInterface<Road> {};

INSTANTIATE_TEST_SUITE_P(Roads, OnlineKillsOnEveryRoad,
                         testing::Values(Road{"Direct", milliseconds(0)},
                                         Road{"ThroughASlowProxy", milliseconds(300)}),
                         [](const testing::TestParamInfo<Road>& road) { return road.param.name; });

TEST_P(OnlineKillsOnEveryRoad, APeerKilledOnItsTurnPausesTheMatchAndTheComputerPlaysItsSide) {
  IntoTheMatch(GetParam().delay);
  ASSERT_FALSE(HasFatalFailure());
  // Strokes until it is Bob's turn; then Bob is gone.
  for (int shot = 0; shot < 10 && !b->OurTurn(); ++shot) {
    PlayOneShot(*a, *b, a_strokes, b_strokes);
    ASSERT_FALSE(HasFatalFailure()) << a->Log() << "\n----\n" << b->Log();
    TogetherUntil(*a, *b, 5, [&] { return a->OurTurn() || b->OurTurn() || a->Over(); });
  }
  ASSERT_TRUE(b->OurTurn()) << "Bob gets the turn";
  b->Process().Kill();
  ASSERT_TRUE(AloneUntil(*a, 10, [&] { return a->Shown("game/link_texttip"); }))
      << "the match pauses and says so\n"
      << a->Log();
  EXPECT_EQ(a->Match()["mode"], game::MODE_WIFI) << "the grace is not over yet";

  // Ann waits out the grace with the match standing, then the computer takes Bob's place.
  ASSERT_TRUE(AloneUntil(*a, 50, [&] { return a->Match()["mode"] != game::MODE_WIFI; }))
      << "the computer takes the place of the peer that is gone\n"
      << a->Log();
  EXPECT_EQ(a->Match()["mode"], game::MODE_PK);
  EXPECT_TRUE(a->Match()["running"].get<bool>()) << "the match goes on";
  ASSERT_TRUE(AloneUntil(*a, 60, [&] { return a->OurTurn() || a->Over(); }))
      << "the computer strikes in its turn and Ann gets hers\n"
      << a->Log();
  EXPECT_EQ(a->Coins(), AfterTheFee(*a, a_coins, a_level)) << "the fee, once";
  EXPECT_FALSE(HasFailure()) << a->Log();
}

TEST_P(OnlineKillsOnEveryRoad, AServerKilledMidMatchStartsAgainAndNeitherGameHangs) {
  IntoTheMatch(GetParam().delay);
  ASSERT_FALSE(HasFatalFailure());
  PlayOneShot(*a, *b, a_strokes, b_strokes);
  ASSERT_FALSE(HasFatalFailure()) << a->Log() << "\n----\n" << b->Log();

  const std::string address = server->Address();
  server->Kill();
  Together(*a, *b, "wait 1");
  ASSERT_EQ(server->Start(address), address) << "the server takes its port again";

  // Either the relay comes back and the match between them goes on, or each side's rules give
  // the other side to the computer: in no case does a game stand still.
  ASSERT_TRUE(TogetherUntil(
      *a, *b, 60,
      [&] {
        const json here = a->Match(), there = b->Match();
        const bool both_people =
            here["mode"] == game::MODE_WIFI && there["mode"] == game::MODE_WIFI;
        const bool both_computer = here["mode"] == game::MODE_PK && there["mode"] == game::MODE_PK;
        const bool paused = a->Shown("game/link_texttip") || b->Shown("game/link_texttip");
        return (both_people && !paused && (a->OurTurn() || b->OurTurn())) ||
               (both_computer && (a->OurTurn() || a->Over()) && (b->OurTurn() || b->Over()));
      }))
      << "the match goes on after the restart\nAnn " << a->Run("pages").dump() << a->Match().dump()
      << "\nBob " << b->Run("pages").dump() << b->Match().dump() << "\n"
      << a->Log() << "\n----\n"
      << b->Log();
  if (a->Match()["mode"] == game::MODE_WIFI) {
    PlayOneShot(*a, *b, a_strokes, b_strokes);
  }
  EXPECT_EQ(a->Coins(), AfterTheFee(*a, a_coins, a_level)) << "the fee, once";
  EXPECT_EQ(b->Coins(), AfterTheFee(*b, b_coins, b_level));
  EXPECT_FALSE(HasFailure()) << a->Log() << "\n----\n" << b->Log();
}

TEST_F(OnlineKills, APeerKilledDuringTheLoadingLeavesAMatchAgainstTheComputer) {
  Meet();
  ASSERT_FALSE(HasFatalFailure());
  Search();
  std::string seen;
  ASSERT_TRUE(TogetherUntil(*a, *b, 40,
                            [&] {
                              seen += b->Run("pages").dump() + "\n";
                              return Loading(*b);
                            }))
      << "the search pairs them and Bob loads\n"
      << seen << b->Log();
  b->Process().Kill();

  ASSERT_TRUE(AloneUntil(*a, 50, [&] { return AgainstTheComputer(*a); }))
      << "Ann plays the computer\n"
      << a->Log();
  ASSERT_TRUE(AloneUntil(*a, 60, [&] { return a->OurTurn() || a->Over(); }))
      << "the match against the computer is played\n"
      << a->Log();
  EXPECT_EQ(a->Coins(), AfterTheFee(*a, a_coins, a_level)) << "the fee, once";
  EXPECT_FALSE(HasFailure()) << a->Log();
}

// Which of the two paired players dies while the stakes run: Ann hosts the room, Bob joined it.
enum class Killed { kHost, kGuest };
void PrintTo(Killed killed, std::ostream* out) {
  *out << (killed == Killed::kHost ? "the host" : "the guest");
}

class OnlineKillsInTheSearch : public OnlineKills, public testing::WithParamInterface<Killed> {};

INSTANTIATE_TEST_SUITE_P(Sides, OnlineKillsInTheSearch,
                         testing::Values(Killed::kHost, Killed::kGuest),
                         [](const testing::TestParamInfo<Killed>& killed) {
                           return killed.param == Killed::kHost ? "TheHost" : "TheGuest";
                         });

// The search has paired them and each shows the other's card; the match's start, which only the
// host asks for and both must take, never comes. The one left waits out the 30 to 35 s armed
// when the peer was found, and plays the computer under the peer's card, for one fee.
TEST_P(OnlineKillsInTheSearch, APeerKilledOnceTheSearchPairedThemLeavesTheComputerAfterTheWait) {
  Meet();
  ASSERT_FALSE(HasFatalFailure());
  Search();
  const auto card_of = [](Game& side) { return side.Run("get vs/other_name").value("text", ""); };
  ASSERT_TRUE(TogetherUntil(*a, *b, 30,
                            [&] {
                              return a->Match()["mode"] == game::MODE_WIFI &&
                                     b->Match()["mode"] == game::MODE_WIFI &&
                                     card_of(*a) == "Bob" && card_of(*b) == "Ann";
                            }))
      << "the search pairs them and each sees the other\n"
      << a->Log() << "\n----\n"
      << b->Log();
  const bool host_killed = GetParam() == Killed::kHost;
  Game& gone = host_killed ? *a : *b;
  Game& left = host_killed ? *b : *a;
  const double coins = host_killed ? b_coins : a_coins;
  const int level = host_killed ? b_level : a_level;
  ASSERT_TRUE(left.IsOpen("vs")) << "the stakes still run";
  gone.Process().Kill();

  ASSERT_TRUE(AloneUntil(left, 60, [&] { return AgainstTheComputer(left); }))
      << "the wait runs out and the computer plays\n"
      << left.Log();
  EXPECT_EQ(left.Run("get game/othername_game").value("text", ""), host_killed ? "Ann" : "Bob")
      << "under the card of the peer that was found";
  EXPECT_EQ(left.Coins(), AfterTheFee(left, coins, level)) << "the fee, once";
  ASSERT_TRUE(AloneUntil(left, 60, [&] { return left.OurTurn() || left.Over(); }))
      << "the match against the computer is played\n"
      << left.Log();
  EXPECT_FALSE(HasFailure()) << left.Log();
}

// The duel is over and each side's request for another stands; then Bob is gone. Ann's own
// request is never answered: her bubble shows, the 10 s wait runs out and she is back at the city
// selection, with the coins the match left her. Nothing of the old room holds her: her next
// search, with nobody else looking, ends against the computer for one fee.
TEST_F(OnlineKills, APeerKilledOnTheResultViewNeverSendsTheRematchAndTheOtherLeaves) {
  IntoTheMatch();
  ASSERT_FALSE(HasFatalFailure());
  PlayToTheEnd();
  ASSERT_FALSE(HasFatalFailure());
  const bool a_won = a->Match()["won"];
  ASSERT_TRUE(TogetherUntil(*a, *b, 30, [&] {
    return a->Shown("vs/btn_gambling_room_start") && b->Shown("vs/btn_gambling_room_start");
  })) << "both see the result";
  CloseDialogs(*a, *b);
  ASSERT_TRUE(TogetherUntil(*a, *b, 15, [&] {
    return a->Run("get vs/btn_gambling_room_start").value("enabled", false) &&
           b->Run("get vs/btn_gambling_room_start").value("enabled", false);
  })) << "each side has heard the other's request for another match";
  const double after_match = a->Coins();
  EXPECT_EQ(after_match, a_coins - kCityRow.fee + (a_won ? kCityRow.prize : 0) +
                             LevelRewards(a_level, a->Level()))
      << "the fee, and the pot when she won";

  b->Process().Kill();
  a->Run("wait 1");
  a->Run("tap vs/btn_gambling_room_start");
  EXPECT_TRUE(a->Shown("vs/againtxt1")) << "Ann's request is shown";
  EXPECT_FALSE(a->Run("get vs/btn_gambling_room_start").value("enabled", true));
  bool loaded = false;
  ASSERT_TRUE(AloneUntil(*a, 30,
                         [&] {
                           loaded = loaded || Loading(*a);
                           return a->IsOpen("level");
                         }))
      << "the wait runs out and Ann is back at the city selection\n"
      << a->Log();
  EXPECT_FALSE(loaded) << "no rematch started";
  EXPECT_FALSE(a->IsOpen("vs"));
  EXPECT_EQ(a->Coins(), after_match) << "no fee for a match that never came";

  a->Run("until level 10");
  a->TurnTo(kCity);
  a->Run("tap " + a->FrontCard("btn_startgame"));
  ASSERT_TRUE(AloneUntil(*a, 60, [&] { return AgainstTheComputer(*a); }))
      << "the next search ends against the computer\n"
      << a->Log();
  EXPECT_EQ(a->Coins(), after_match - kCityRow.fee) << "its fee, once";
  EXPECT_FALSE(HasFailure()) << a->Log();
}

}  // namespace
