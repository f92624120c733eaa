// A player's app goes to the background in a duel, as a phone's does when its player switches
// away (on the desktop: its window is minimised), and the game keeps running there. The other
// side waits 20 s for it without stopping the match: back in time, nothing has changed; still
// away, it is given up and the computer plays its side, and the one that was away is not handed
// the match for it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/scripts/codes.h"
#include "game/scripts/tables/level_table.h"
#include "support/process_duo.h"

namespace {

using namespace process_duo;

constexpr double kPeerWait = 20;  // seconds the other side waits for an app in the background

const game::LevelData& kCityRow = game::exl_level_data[kCity - 1];

class AppAway : public DuelProcesses {
 protected:
  AppAway() : DuelProcesses("app-away") {}

  double PeerWait(Game& side) { return side.Match().value("peer_wait", 0.0); }
};

TEST_F(AppAway, TheOtherSideWaitsForAnAppInTheBackgroundAndAnAppBackInTimeChangesNothing) {
  IntoTheMatch();
  ASSERT_FALSE(HasFatalFailure());
  b->Run("app background");
  ASSERT_TRUE(TogetherUntil(*a, *b, 10, [&] { return PeerWait(*a) > 0; }))
      << "Ann hears that Bob's app is away\n"
      << a->Log();
  Together(*a, *b, "wait 5");
  const double left = PeerWait(*a);
  EXPECT_GT(left, kPeerWait - 6) << "the wait counts down";
  EXPECT_LT(left, kPeerWait - 4);
  EXPECT_EQ(a->Match()["mode"], game::MODE_WIFI);
  EXPECT_FALSE(a->Shown("game/link_texttip")) << "the match goes on meanwhile";

  b->Run("app front");
  ASSERT_TRUE(TogetherUntil(*a, *b, 10, [&] { return PeerWait(*a) == 0; }))
      << "Ann hears that Bob is back";
  PlayOneShot(*a, *b, a_strokes, b_strokes);
  ASSERT_FALSE(HasFatalFailure()) << a->Log() << "\n----\n" << b->Log();
  // Well past the time the wait would have run out.
  Together(*a, *b, "wait " + std::to_string(kPeerWait - 4));
  for (Game* side : {a.get(), b.get()}) {
    EXPECT_EQ(side->Match()["mode"], game::MODE_WIFI) << "still a match between the two";
    EXPECT_FALSE(side->Shown("game/link_texttip"));
  }
  PlayOneShot(*a, *b, a_strokes, b_strokes);
  EXPECT_FALSE(HasFailure()) << a->Log() << "\n----\n" << b->Log();
}

TEST_F(AppAway, AnAppThatStaysAwayPastTheWaitIsGivenUpAndTheComputerTakesItsPlace) {
  IntoTheMatch();
  ASSERT_FALSE(HasFatalFailure());
  b->Run("app background");
  ASSERT_TRUE(TogetherUntil(*a, *b, 10, [&] { return PeerWait(*a) > 0; }))
      << "Ann hears that Bob's app is away\n"
      << a->Log();
  ASSERT_TRUE(TogetherUntil(*a, *b, 30, [&] { return a->Match()["mode"] != game::MODE_WIFI; }))
      << "the wait runs out\n"
      << a->Log();
  EXPECT_EQ(a->Match()["mode"], game::MODE_PK) << "the computer plays Bob's side";
  EXPECT_TRUE(a->Match()["running"].get<bool>());
  ASSERT_TRUE(TogetherUntil(*a, *b, 60, [&] { return a->OurTurn() || a->Over(); }))
      << "the computer strikes in its turn and Ann gets hers\n"
      << a->Log();
  EXPECT_EQ(a->Coins(), AfterTheFee(*a, a_coins, a_level)) << "the fee, once";

  // Bob's game has lost its other player; coming back late, he finds his match against the
  // computer too, not a win for the player who went away.
  b->Run("app front");
  ASSERT_TRUE(TogetherUntil(*a, *b, 40, [&] { return b->Match()["mode"] == game::MODE_PK; }))
      << "Bob's game gives the lost player's side to the computer\n"
      << b->Log();
  EXPECT_TRUE(b->Match()["running"].get<bool>());
  EXPECT_FALSE(b->Over()) << "not a match won for going away\n" << b->Log();
  EXPECT_EQ(b->Coins(), b_coins - kCityRow.fee) << "the fee, once, and no pot";
  EXPECT_FALSE(HasFailure()) << a->Log() << "\n----\n" << b->Log();
}

// Leaving on purpose is another thing than giving up the wait: the one who leaves a match loses
// it, whether the other is looking or not.
TEST_F(AppAway, ASideThatLeavesWhileTheOtherIsAwayHandsItTheMatch) {
  IntoTheMatch();
  ASSERT_FALSE(HasFatalFailure());
  b->Run("app background");
  ASSERT_TRUE(TogetherUntil(*a, *b, 10, [&] { return PeerWait(*a) > 0; }))
      << "Ann hears that Bob's app is away\n"
      << a->Log();
  a->Run("key 27");
  a->Run("until quitgame 5");
  a->Run("tap quitgame/btn_sureleave");
  ASSERT_TRUE(TogetherUntil(*a, *b, 20, [&] { return b->Over(); })) << "Bob's match ends\n"
                                                                    << b->Log();
  EXPECT_TRUE(b->Match()["won"].get<bool>()) << "Bob wins the match Ann left";
  EXPECT_EQ(b->Match()["mode"], game::MODE_WIFI);
  EXPECT_FALSE(HasFailure()) << a->Log() << "\n----\n" << b->Log();
}

}  // namespace
