/*
 * Steps the game's per-frame update with chosen frame lengths and checks the clocks and queues it
 * advances: the arena clock, the total game time, the potted balls waiting to leave, the gift
 * timers and the free spin timer. Fake balls record whether they were touched, moved or marked, so
 * a test can tell when the queue reached them. The queue advances only while a cue ball is set,
 * and it holds plain pointers that must be dropped with the scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/fake_balls.h"
#include "support/test_host.h"

namespace game {
namespace {

using platform::Position;

using test::FakeBall;
using test::FakeCueBall;

class FrameUpdate : public ::testing::Test {
 protected:
  void SetUp() override { host.Start(); }

  // Runs frames of `dt` until `seconds` have passed.
  void Run(double seconds, double dt = 0.25) {
    // The default step of 0.25 is exact in binary, so the sum has no rounding error and Run(10)
    // makes exactly 40 updates.
    for (double t = 0; t < seconds; t += dt) game.GlobalUpdate(dt);
  }

  test::TestHost host;
  Game& game = host.game;
};

// The clock is cut to zero only on the frame after it passes it: 1 - 1.5 leaves -0.5, and the next
// update sets 0, where it stays. Code that reads it must therefore cope with one negative value.
TEST_F(FrameUpdate, ArenaClockDipsBelowZeroForOneFrameOnly) {
  game.game_mgr.m_arena_time = 5;
  game.GlobalUpdate(1);
  EXPECT_EQ(game.game_mgr.m_arena_time, 4);
  game.game_mgr.m_arena_time = 1;
  game.GlobalUpdate(1.5);
  EXPECT_EQ(game.game_mgr.m_arena_time, -0.5);
  game.GlobalUpdate(0.25);
  EXPECT_EQ(game.game_mgr.m_arena_time, 0);
  game.GlobalUpdate(0.25);
  EXPECT_EQ(game.game_mgr.m_arena_time, 0);
  // The sum of the frames: 1 + 1.5 + 0.25 + 0.25 = 3. Game time runs on after the arena clock has
  // stopped.
  EXPECT_EQ(game.g_gametime, 3);
}

TEST_F(FrameUpdate, PottedBallsLeaveAtTheCueBallOneEveryTwoSeconds) {
  FakeCueBall cue;
  FakeBall three(3), nine(9), eight(8);
  Run(10);  // a quiet spell first: the first ball queued must not wait for it
  game.g_player = &cue;
  game.g_removeballs = {&three, &nine, &eight};

  std::vector<double> left_at(3, -1);
  std::vector<FakeBall*> balls{&three, &nine, &eight};
  const double dt = 0.25;
  // 24 frames of 0.25 s cover 6 s, enough for departures at 0, 2 and 4 s. The cue ball moves at 1
  // s, between the first and the second.
  for (int frame = 0; frame < 24; ++frame) {
    if (frame == 4) cue.position = {10, 2.5, 20};  // the cue ball has rolled on before the second
    game.GlobalUpdate(dt);
    for (std::size_t i = 0; i < balls.size(); ++i) {
      if (balls[i]->marked && left_at[i] < 0) left_at[i] = frame * dt;
    }
  }
  EXPECT_EQ(left_at, (std::vector<double>{0, 2, 4}));
  // Each ball takes the cue ball's position at the moment it leaves, so the first keeps the
  // starting spot and the others get the new one.
  EXPECT_EQ(three.position, (Position{0, 2.5, -50}));
  EXPECT_EQ(nine.position, (Position{10, 2.5, 20}));
  EXPECT_EQ(eight.position, (Position{10, 2.5, 20}));
  EXPECT_TRUE(game.g_removeballs.empty());
}

TEST_F(FrameUpdate, QueuedBallsWaitForACueBall) {
  FakeBall five(5);
  game.g_removeballs = {&five};
  Run(5);
  EXPECT_EQ(five.touches, 0);
  ASSERT_EQ(game.g_removeballs.size(), 1U);

  FakeCueBall cue;
  game.g_player = &cue;
  game.GlobalUpdate(0.25);
  EXPECT_TRUE(five.marked);
}

TEST_F(FrameUpdate, ATornDownSceneLeavesNoQueuedBallBehind) {
  FakeCueBall old_cue;
  FakeBall one(1), two(2), four(4);
  game.g_player = &old_cue;
  game.g_balls = {{1, &one}, {2, &two}, {4, &four}};
  game.g_removeballs = {&one, &two, &four};
  game.GlobalUpdate(0.25);
  ASSERT_TRUE(one.marked);

  game.ForgetScene();
  EXPECT_EQ(game.g_player, nullptr);
  EXPECT_TRUE(game.g_balls.empty());
  EXPECT_TRUE(game.g_removeballs.empty());

  // The next scene's cue ball must never reach the balls of the last one.
  FakeCueBall new_cue;
  FakeBall six(6);
  game.g_player = &new_cue;
  // At one ball every two seconds, six seconds would be enough to reach both balls left over, if
  // the queue still held them.
  Run(6);
  EXPECT_EQ(two.touches, 0);
  EXPECT_EQ(four.touches, 0);
  game.g_removeballs.push_back(&six);
  game.GlobalUpdate(0.25);
  EXPECT_TRUE(six.marked);
}

// A timer shorter than the frame stops at 0 instead of going negative, here 0.4 s against a 1 s
// frame, and one already at 0 stays there. maxtime is left alone.
TEST_F(FrameUpdate, GiftTimersAndTheFreeSpinStopAtZeroWithoutSaving) {
  game.g_pop_data = {
      {"gold", "icon", 50, 0.4, 300}, {"gold", "icon", 50, 10, 300}, {"gold", "icon", 50, 0, 300}};
  game.record_userdata.data.spin_freetime = 0.5;
  game.GlobalUpdate(1);
  EXPECT_EQ(game.g_pop_data[0].time, 0);
  EXPECT_EQ(game.g_pop_data[1].time, 9);
  EXPECT_EQ(game.g_pop_data[2].time, 0);
  EXPECT_EQ(game.g_pop_data[1].maxtime, 300);
  EXPECT_EQ(game.record_userdata.data.spin_freetime, 0);

  game.record_userdata.data.spin_freetime = 3;
  game.GlobalUpdate(1);
  EXPECT_EQ(game.record_userdata.data.spin_freetime, 2);
  EXPECT_EQ(host.storage.saves, 0);
}

}  // namespace
}  // namespace game
