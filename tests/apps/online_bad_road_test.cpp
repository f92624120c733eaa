// Two games, each a baize-drive process of its own, duel through a baize-server process while
// both reach it through a proxy that holds everything back 300 ms each way, stalls and cuts; while
// it stalls and cuts, the frames take their real time, as a player's would. Through all of it both
// tables stay the same to the last bit after every stroke, both judges agree, a stroke lost with a
// cut is played on the other side once the links are back, no computer takes a side, and every coin
// is accounted for.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "game/scripts/codes.h"
#include "support/process_duo.h"

namespace {

using namespace process_duo;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr milliseconds kRoadDelay{300};

class OnlineBadRoad : public DuelProcesses {
 protected:
  OnlineBadRoad() : DuelProcesses("online-bad-road") {}

  // Shots while the match lasts, each compared on both sides.
  void PlayShots(int count) {
    for (int shot = 0; shot < count && !(a->Over() && b->Over()); ++shot) {
      PlayOneShot(*a, *b, a_strokes, b_strokes);
      ASSERT_FALSE(HasFatalFailure()) << Logs();
    }
  }
  std::string Logs() { return a->Log() + "\n----\n" + b->Log(); }
  bool BothPaused() { return a->Shown("game/link_texttip") && b->Shown("game/link_texttip"); }
  bool NeitherPaused() { return !a->Shown("game/link_texttip") && !b->Shown("game/link_texttip"); }
};

TEST_F(OnlineBadRoad, TheDuelGoesOnThroughDelayAStallAndACutInTheMiddleOfATurn) {
  IntoTheMatch(kRoadDelay);
  ASSERT_FALSE(HasFatalFailure());
  Together(*a, *b, "pace on");
  PlayShots(2);

  // Everything between the games and the server waits two seconds; the stroke waits with it.
  proxy->Stall(seconds(2));
  PlayShots(1);
  ASSERT_FALSE(a->Over() || b->Over()) << "the match lasts until the cut";

  // A stroke held back in a stall and lost with a cut: both pause, both links come back within
  // the grace, and the stroke is played where it was lost.
  ASSERT_TRUE(TogetherUntil(*a, *b, 30, [&] { return a->OurTurn() || b->OurTurn(); }));
  const bool a_strikes = a->OurTurn();
  Game& shooter = a_strikes ? *a : *b;
  Game& other = a_strikes ? *b : *a;
  const json before = other.Match();
  proxy->Stall(seconds(8));
  ++(a_strikes ? a_strokes : b_strokes);
  shooter.Send("autoplay 1");
  other.Send("wait 1");
  const json played = shooter.Answer();
  ASSERT_EQ(played.value("shots", 0), 1) << "the stroke is struck: " << played.dump();
  other.Answer();
  proxy->Cut();
  ASSERT_TRUE(TogetherUntil(*a, *b, 10, [&] { return BothPaused(); })) << "both pause and say so\n"
                                                                       << Logs();
  ASSERT_TRUE(TogetherUntil(*a, *b, 30, [&] { return NeitherPaused(); }))
      << "both links come back and the match goes on\n"
      << Logs();
  EXPECT_EQ(a->Match()["mode"], game::MODE_WIFI) << "no computer took a side";
  EXPECT_EQ(b->Match()["mode"], game::MODE_WIFI);
  json here, there;
  ASSERT_TRUE(TogetherUntil(*a, *b, 30,
                            [&] {
                              here = a->Match();
                              there = b->Match();
                              return !here.value("moving", true) && !there.value("moving", true) &&
                                     here["round"] == there["round"] &&
                                     here["round"] != before["round"];
                            }))
      << "the lost stroke is played on the other side\n"
      << Logs();
  EXPECT_EQ(here["bits"], there["bits"]) << "the same table to the last bit";
  EXPECT_NE(other.Match()["bits"], before["bits"]) << "the stroke moved the other side's table";
  test::ExpectTheSameVerdict(here, there);
  PlayShots(2);
  ASSERT_FALSE(HasFatalFailure());

  // The rest of the match, still on the slow road but with frames as fast as they run, and then
  // its coins: the fee once, the pot to the winner.
  Together(*a, *b, "pace off");
  PlayToTheEnd();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(a_strokes, 0);
  EXPECT_GT(b_strokes, 0) << "both sides struck, and each played the other's strokes";
  EXPECT_EQ(a->Match()["mode"], game::MODE_WIFI) << "no computer took a side";
  EXPECT_EQ(b->Match()["mode"], game::MODE_WIFI);
  ASSERT_TRUE(TogetherUntil(*a, *b, 30, [&] {
    return a->Shown("vs/btn_gambling_room_start") && b->Shown("vs/btn_gambling_room_start");
  })) << "both see the result";
  EXPECT_EQ(a->Coins(), AfterTheFee(*a, a_coins, a_level)) << "the fee once, the pot if won";
  EXPECT_EQ(b->Coins(), AfterTheFee(*b, b_coins, b_level));
}

}  // namespace
