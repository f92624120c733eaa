// A stroke of the other side of a network match, played again here: the cue turned at once to the
// very angle, and the force queued for the game's own force-less strike.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/table/match_table.h"

namespace engine::table {
namespace {

void Rack(MatchTable& table) {
  table.Cue().SetPosition({3.25, 0, -61.5});
  table.ObjectBall(1).SetPosition({0, 0, 50});
  table.ObjectBall(9).SetPosition({-2.6, 0, 54.5});
}

void ToRest(MatchTable& table, double dt) {
  for (int frame = 0; frame < 100000 && table.Service().ShotRunning(); ++frame) table.Update(dt);
}

std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

TEST(CueReplay, TurningAtOnceLandsOnTheVeryAngle) {
  MatchTable table;
  Rack(table);
  for (const double angle :
       {1.5707963267948966, 0.1 + 0.2, 6.283185307179586, 3.0000000000000004, 2.3561944901923448}) {
    table.Cue().TurnCueTo(4.0, 0);  // from elsewhere, so the turn is a real one
    table.Cue().TurnCueTo(angle, 0);
    EXPECT_EQ(Bits(table.Cue().CueAngle()), Bits(angle)) << angle;
  }
}

TEST(CueReplay, AQueuedForceStrikesAsTheOtherSideStruckWhateverForceIsGiven) {
  MatchTable struck, replayed;
  for (MatchTable* table : {&struck, &replayed}) {
    Rack(*table);
    table->Cue().TurnCueTo(1.5307963267948966, 0);
    table->Cue().SetSpinPoint(0.1, -0.3);
  }
  ASSERT_TRUE(struck.Cue().Strike(180.5));
  replayed.Service().QueueReplay(180.5);
  EXPECT_TRUE(replayed.Service().ReplayQueued());
  ASSERT_TRUE(replayed.Cue().Strike(0));
  EXPECT_FALSE(replayed.Service().ReplayQueued()) << "a queued force strikes once";
  ToRest(struck, 1.0 / 60);
  ToRest(replayed, 1.0 / 45);  // another frame rate, the same shot
  for (int ball : {1, 9}) {
    const auto a = struck.ObjectBall(ball).GetPosition();
    const auto b = replayed.ObjectBall(ball).GetPosition();
    EXPECT_EQ(Bits(a[0]), Bits(b[0])) << "ball " << ball;
    EXPECT_EQ(Bits(a[2]), Bits(b[2])) << "ball " << ball;
  }
  EXPECT_NE(replayed.Cue().GetPosition()[2], -61.5) << "the cue ball went somewhere";
}

TEST(CueReplay, AQueuedForceWaitsForAStrikeThatCanBePlayedAndClearForgetsIt) {
  MatchTable table;
  Rack(table);
  table.Cue().TurnCueTo(1.5707963267948966, 0);
  table.Service().QueueReplay(std::nan(""));
  EXPECT_FALSE(table.Cue().Strike(100)) << "a queued force that is not one strikes nothing";
  table.Service().ForgetReplay();
  EXPECT_TRUE(table.Cue().Strike(100));
  ToRest(table, 1.0 / 60);
  table.Service().QueueReplay(90);
  table.Clear();
  EXPECT_FALSE(table.Service().ReplayQueued());
}

}  // namespace
}  // namespace engine::table
