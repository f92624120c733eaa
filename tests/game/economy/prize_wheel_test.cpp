// The prize wheel: the wheel offered, the sector drawn, what it pays, and how the wheel turns to
// it.

#include "game/scripts/economy/prize_wheel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/system/random_source.h"
#include "game/scripts/economy/motion.h"
#include "support/started_game.h"

namespace game {
namespace {

// These tests follow a spin through its separate stages: ChooseWheel picks the wheel, DrawSector
// draws a sector from 1 to 12, PaySpinResult pays it and WheelMotion turns the wheel to its angle.
// The draw, the choice and the motion are tried on plain values, while paying and the running down
// of the free time need a started game. The record ties the stages together through spin_index,
// the current wheel's name, and spin_freetime, the seconds left on the golden wheel. The motion
// depends on the time since Start, which lets tests cut that time into frames of any length.
constexpr double kPi = WheelMotion::kPi;
// Twelve sectors share a turn of 2 pi, so each takes 30 degrees.
constexpr double kSector = kPi / 6;

// The key must belong to a known wheel, since the result is used without a check.
const SpinWheel& Wheel(std::string_view key) {
  return *FindWheel(key);
}

// --- The draw -------------------------------------------------------------------------------

TEST(PrizeWheelDraw, EachSectorComesUpByItsWeightAndWeightZeroNever) {
  constexpr int kDraws = 40000;
  for (std::string_view key : {kNormalWheel, kGoldenWheel}) {
    SCOPED_TRACE(std::string(key));
    const SpinWheel& wheel = Wheel(key);
    int tickets = 0;
    for (const SpinSector& sector : wheel.sectors) {
      // A weight is cut down to whole percents, so anything under one percent would give no ticket
      // at all.
      tickets += static_cast<int>(std::floor(100 * sector.probability));
    }
    EXPECT_EQ(tickets, 100) << "the weights are whole percents that fill the wheel";

    engine::RandomSource random(11);
    // Thirteen places let a sector number serve as the index; place 0 stays empty.
    std::array<int, 13> counts{};
    for (int i = 0; i < kDraws; ++i) {
      const std::optional<int> sector = DrawSector(random, wheel);
      ASSERT_TRUE(sector.has_value());
      ASSERT_GE(*sector, 1);
      ASSERT_LE(*sector, 12);
      ++counts[static_cast<std::size_t>(*sector)];
    }
    for (int k = 1; k <= 12; ++k) {
      // The share is worked out with the same cut to whole percents as the tickets, so the
      // comparison is with what the draw can really give.
      const double share = std::floor(100 * wheel.sectors[k - 1].probability) / 100;
      const double sigma = std::sqrt(share * (1 - share) / kDraws);
      // For a share of 0.2 sigma is 0.002, so the count may be off by 0.008. For weight zero sigma
      // is 0 and the tiny rest covers rounding alone: one hit in 40000 is 0.000025 and fails.
      EXPECT_NEAR(counts[k] / double(kDraws), share, 4 * sigma + 1e-12) << "sector " << k;
    }
  }
}

TEST(PrizeWheelDraw, TheNamedSectorsHaveTheirChances) {
  // A sector's chance as the tickets give it, read through the draw.
  const auto chance = [](std::string_view key, int k) {
    // Each question starts from the same seed, so its answer does not depend on the questions
    // before it.
    engine::RandomSource random(3);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) hits += DrawSector(random, Wheel(key)) == k;
    return hits / 20000.0;
  };
  EXPECT_EQ(chance(kNormalWheel, 1), 0) << "10K";
  EXPECT_EQ(chance(kNormalWheel, 9), 0) << "20K";
  EXPECT_NEAR(chance(kNormalWheel, 2), 0.20, 0.015) << "200 coins";
  EXPECT_NEAR(chance(kNormalWheel, 5), 0.20, 0.015) << "item_upgrade_2";
  EXPECT_NEAR(chance(kNormalWheel, 7), 0.20, 0.015) << "item_upgrade_1";
  // About 200 hits are expected in 20000 draws, give or take 60.
  EXPECT_NEAR(chance(kGoldenWheel, 1), 0.01, 0.003) << "100000 coins";
}

// Sectors without weight leave no tickets, and the empty result lets the caller tell this from a
// sector number.
TEST(PrizeWheelDraw, AWheelWithoutTicketsDrawsNothing) {
  SpinWheel empty{"none", {}};
  engine::RandomSource random(1);
  EXPECT_EQ(DrawSector(random, empty), std::nullopt);
}

// --- The wheel offered ----------------------------------------------------------------------

TEST(PrizeWheelChoice, TheWheelFollowsVideosAndFreeTime) {
  struct Case {
    bool videos;
    std::string_view current;
    bool ready;
    double free_time;
    std::string_view after;
  };
  // With videos on offer, a missing video brings the golden wheel and a ready one the normal
  // wheel, unless the golden wheel is current and has free time left. Without videos the golden
  // wheel needs both, being current and having time left; free time alone does not bring it, and
  // an unknown name counts as the normal wheel.
  const Case cases[] = {
      {true, kNormalWheel, false, 0, kGoldenWheel},
      {true, kNormalWheel, false, 100, kGoldenWheel},
      {true, kNormalWheel, true, 0, kNormalWheel},
      {true, kGoldenWheel, true, 0, kNormalWheel},
      {true, kNormalWheel, true, 100, kNormalWheel},
      {true, kGoldenWheel, false, 0, kGoldenWheel},
      {true, kGoldenWheel, true, 100, kGoldenWheel},
      {false, kNormalWheel, false, 0, kNormalWheel},
      {false, kGoldenWheel, false, 0, kNormalWheel},
      {false, kNormalWheel, false, 100, kNormalWheel},
      {false, kGoldenWheel, false, 100, kGoldenWheel},
      {false, "garbled", false, 100, kNormalWheel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWheel(c.current, {c.videos, c.ready, c.free_time}), c.after)
        << (c.videos ? "videos, " : "no videos, ") << c.current << (c.ready ? ", ready, " : ", ")
        << c.free_time << " s";
  }
}

// FlipsAfterSpin says whether the spin just made changes the wheel, FlipWheel makes the change,
// and its return value tells the caller whether to save now.
TEST(PrizeWheelChoice, ANormalSpinLeavesTheGoldenWheelForAnHourOfRunningTime) {
  UserData data;
  ASSERT_EQ(data.spin_index, kNormalWheel);
  ASSERT_TRUE(FlipsAfterSpin(data));
  EXPECT_TRUE(FlipWheel(data)) << "the start of the free time is saved at once";
  EXPECT_EQ(data.spin_index, kGoldenWheel);
  EXPECT_EQ(data.spin_freetime, kGoldenWheelTime);

  // A golden spin in the free time keeps the golden wheel, so another may follow at once.
  EXPECT_FALSE(FlipsAfterSpin(data));

  // Once the free time is over, a golden spin flips back, and that alone saves nothing.
  data.spin_freetime = 0;
  ASSERT_TRUE(FlipsAfterSpin(data));
  EXPECT_FALSE(FlipWheel(data));
  EXPECT_EQ(data.spin_index, kNormalWheel);
  // Flipping back to the normal wheel must not begin another free time.
  EXPECT_EQ(data.spin_freetime, 0);
  // Where no video is ready, the redraw brings the golden wheel straight back.
  EXPECT_EQ(ChooseWheel(data.spin_index, {true, false, 0}), kGoldenWheel);
}

class PrizeWheelGame : public test::StartedGame {
 protected:
  UserData& data() { return record().data; }
};

TEST_F(PrizeWheelGame, TheFreeTimeRunsDownWithTheGame) {
  FlipWheel(data());
  // Reads the record at each call. With videos off, the free time alone decides whether the golden
  // wheel stays.
  const auto offered = [&] {
    return ChooseWheel(data().spin_index, {false, false, data().spin_freetime});
  };
  // Leaves one second of the hour.
  host.game.GlobalUpdate(kGoldenWheelTime - 1);
  EXPECT_EQ(offered(), kGoldenWheel);
  // Two seconds pass with one left, and the free time stops at 0 instead of going below.
  host.game.GlobalUpdate(2);
  EXPECT_EQ(data().spin_freetime, 0);
  EXPECT_EQ(offered(), kNormalWheel);
}

// --- The prize ------------------------------------------------------------------------------

TEST_F(PrizeWheelGame, ASectorPaysItsPrizeFromTheWheelCurrentNow) {
  struct Case {
    std::string_view wheel;
    int sector;
    SpinPrize::Kind kind;
    std::string_view name;
    double coins;
    int chest_level;
  };
  // Sector 1 pays 100000 coins on the golden wheel and has another prize on the normal one, so a
  // case needs the wheel as well as the sector.
  const Case cases[] = {
      {kNormalWheel, 2, SpinPrize::Kind::kCoins, "", 200, 0},
      {kNormalWheel, 3, SpinPrize::Kind::kChest, "chest1", 0, 1},
      {kNormalWheel, 5, SpinPrize::Kind::kItem, "item_upgrade_2", 0, 0},
      {kNormalWheel, 12, SpinPrize::Kind::kItem, "item_upgrade_3", 0, 0},
      {kGoldenWheel, 1, SpinPrize::Kind::kCoins, "", 100000, 0},
      {kGoldenWheel, 4, SpinPrize::Kind::kItem, "item_upgrade_5", 0, 0},
      {kGoldenWheel, 11, SpinPrize::Kind::kChest, "chest3", 0, 3},
  };
  const int saves = host.storage.saves;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wheel) + " sector " + std::to_string(c.sector));
    // PaySpinResult is given a sector number and no wheel; it looks the wheel up by this name at
    // the moment of paying.
    data().spin_index = std::string(c.wheel);
    const double cash = host.game.currency.m_cash;
    // Coin prizes have an empty name, so the chest and item counts are read just for the kinds
    // that carry one.
    const double chests = c.chest_level ? record().GetChestCount(c.name) : 0;
    const double items = c.kind == SpinPrize::Kind::kItem ? record().GetItemCount(c.name) : 0;
    const double spins = record().GetDailyTaskCount("daily_task_spin");

    const std::optional<SpinPrize> prize = PaySpinResult(host.game, c.sector);
    ASSERT_TRUE(prize.has_value());
    EXPECT_EQ(prize->kind, c.kind);
    EXPECT_EQ(prize->name, c.name);
    EXPECT_EQ(prize->chest_level, c.chest_level);
    // For chests and items the expected coins are 0, so this also checks that they leave the cash
    // alone.
    EXPECT_EQ(host.game.currency.m_cash, cash + c.coins);
    if (c.chest_level) {
      EXPECT_EQ(record().GetChestCount(c.name), chests + 1);
    }
    if (c.kind == SpinPrize::Kind::kItem) {
      EXPECT_EQ(record().GetItemCount(c.name), items + 1);
    }
    EXPECT_EQ(record().GetDailyTaskCount("daily_task_spin"), spins + 1);
  }
  EXPECT_EQ(host.storage.saves, saves) << "the prize waits for the next save";
  EXPECT_EQ(host.Page("getbox").activations, 0) << "coins come without the gain box";
}

// The numbers 0 and 13 lie directly on either side of the valid 1 to 12. The spin is not counted
// for the daily task either.
TEST_F(PrizeWheelGame, ASectorOffTheWheelPaysAndCountsNothing) {
  const double cash = host.game.currency.m_cash;
  EXPECT_EQ(PaySpinResult(host.game, 0), std::nullopt);
  EXPECT_EQ(PaySpinResult(host.game, 13), std::nullopt);
  EXPECT_EQ(host.game.currency.m_cash, cash);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_spin"), 0);
}

TEST_F(PrizeWheelGame, AGarbledWheelNameIsTheNormalWheel) {
  data().spin_index = "spin_reward_x";
  EXPECT_EQ(CurrentWheel(data()).key, kNormalWheel);
  const double cash = host.game.currency.m_cash;
  // The 200 coins are the normal wheel's sector 2, which shows that paying uses the same fallback
  // as CurrentWheel.
  PaySpinResult(host.game, 2);
  EXPECT_EQ(host.game.currency.m_cash, cash + 200);
}

// --- The motion -----------------------------------------------------------------------------

// The turn as the frame rule describes it: the speed changes first, then the angle moves by it.
double FrameRuleDuration(double start, double target, double dt) {
  double angle = start, speed = WheelMotion::kMinSpeed, t = 0;
  while (angle < target) {
    // The speed grows by 5 per second until the braking distance of 4 pi before the target, then
    // falls by 1 per second. The clamp below keeps the wheel moving, so the loop comes to an end.
    speed += angle < target - WheelMotion::kBrakingDistance ? 5 * dt : -dt;
    speed = std::clamp(speed, WheelMotion::kMinSpeed, WheelMotion::kMaxSpeed);
    angle += dt * speed;
    t += dt;
  }
  return t;
}

TEST(WheelMotion, EveryTurnEndsExactlyOnItsSectorAndNeverGoesBack) {
  // Targets are absolute angles, so the starts cover a wheel at rest, one just short of a whole
  // turn, and one left on its last target with the whole turns still in it.
  const double starts[] = {0, 3, 2 * kPi - 0.01, SpinTarget(12)};  // the last not yet reduced
  const std::vector<double> frames = {1.0 / 60, 1.0 / 30, 0.1, 0.25, 0.013, 0.041, 0.002};
  for (int k = 1; k <= 12; ++k) {
    for (double start : starts) {
      WheelMotion motion;
      // A turn to the start angle is how the test places the wheel, run to its end before the
      // measured turn begins.
      motion.Start(start);  // brings the wheel to the start angle
      while (motion.Turning()) motion.Step(1);
      motion.Start(SpinTarget(k));
      ASSERT_EQ(motion.Target(), SpinTarget(k));
      double last = motion.Angle();
      int ends = 0;
      for (std::size_t frame = 0; motion.Turning(); ++frame) {
        // Step returns true just for the step that reaches the target, so the sum over the whole
        // turn must be 1. A caller can hang the payout on that value.
        ends += motion.Step(frames[frame % frames.size()]);
        ASSERT_GE(motion.Angle(), last) << "sector " << k << " from " << start;
        ASSERT_GE(motion.Speed(), WheelMotion::kMinSpeed);
        ASSERT_LE(motion.Speed(), WheelMotion::kMaxSpeed);
        last = motion.Angle();
      }
      EXPECT_EQ(ends, 1);
      // Compared exactly and not nearly: the last frame overshoots by an amount that depends on
      // its length, and the motion must still end on the target itself.
      EXPECT_EQ(motion.Angle(), SpinTarget(k)) << "sector " << k << " from " << start;
      EXPECT_FALSE(motion.Step(0.1)) << "a stopped wheel stays stopped";
      motion.Reduce();
      // Reduce takes off the whole turns and leaves the sector's own angle; sector 4 ends at 3 *
      // pi / 6, a quarter turn.
      EXPECT_NEAR(motion.Angle(), (k - 1) * kSector, 1e-9);
    }
  }
}

TEST(WheelMotion, WhereItStandsDependsOnlyOnTheTimeSinceTheStart) {
  // One long frame, many short ones and uneven ones reach the same place at the same time.
  const std::vector<std::vector<double>> cuts = {
      {6}, std::vector<double>(600, 0.01), {0.05, 1.2, 0.003, 2.747, 1, 0.0001, 0.9999}};
  // Each row of frames adds up to six seconds, less than the shortest turn, so the wheel is still
  // moving when the results are compared.
  for (const std::vector<double>& cut : cuts) {
    WheelMotion motion;
    motion.Start(SpinTarget(4));
    for (double dt : cut) motion.Step(dt);
    // The small tolerance is for the rounding gathered by adding up hundreds of frame times.
    EXPECT_NEAR(motion.Angle(), motion.AngleAt(6), 1e-9) << cut.size() << " frames";
    EXPECT_NEAR(motion.Speed(), motion.SpeedAt(6), 1e-9) << cut.size() << " frames";
  }
}

TEST(WheelMotion, TheTurnRunsUpBrakesAndCrawlsTheLastStretch) {
  WheelMotion motion;
  motion.Start(SpinTarget(1));
  EXPECT_EQ(motion.SpeedAt(0), WheelMotion::kMinSpeed);
  EXPECT_LT(motion.SpeedAt(0.89), WheelMotion::kMaxSpeed);
  // From 0.5 the speed grows by 5 per second, so 0.9 s bring it to 5.
  EXPECT_DOUBLE_EQ(motion.SpeedAt(0.9), WheelMotion::kMaxSpeed);
  // The mean speed over the run-up is 2.75, and 2.75 * 0.9 = 2.475.
  EXPECT_DOUBLE_EQ(motion.AngleAt(0.9), 2.475);
  // Braking from full speed covers 12.375 rad of the 4 pi: the rest goes at the end speed.
  const double braking_start = 0.9 + (SpinTarget(1) - 4 * kPi - 2.475) / 5;
  EXPECT_DOUBLE_EQ(motion.SpeedAt(braking_start + 4.5), WheelMotion::kMinSpeed);
  EXPECT_DOUBLE_EQ(motion.SpeedAt(motion.Duration() - 0.1), WheelMotion::kMinSpeed);
  EXPECT_NEAR(motion.AngleAt(braking_start + 4.5), SpinTarget(1) - 4 * kPi + 12.375, 1e-9);
  // Run-up 0.9, full speed about 3.28, braking 4.5, and the remaining 0.19 rad at 0.5 rad per
  // second about 0.38.
  EXPECT_NEAR(motion.Duration(), 9.06, 0.01);
}

TEST(WheelMotion, SpinsLastAsLongAsTheFrameRuleMakesThem) {
  double shortest = 1e9, longest = 0;
  for (int k = 1; k <= 12; ++k) {
    // A start further on has less way to the same target: nearly a whole turn less at full speed
    // saves about 1.26 s.
    for (double start : {0.0, 1.0, 2 * kPi - 1e-6}) {
      WheelMotion motion;
      motion.Start(start);
      while (motion.Turning()) motion.Step(1);
      motion.Start(SpinTarget(k));
      const double frame_rule = FrameRuleDuration(start, SpinTarget(k), 1.0 / 60);
      // The frame rule notices the braking point up to a frame late, which the end speed pays
      // back by up to 0.17 s; a wrong law is off by seconds.
      EXPECT_NEAR(motion.Duration(), frame_rule, 0.2) << "sector " << k << " from " << start;
      shortest = std::min(shortest, motion.Duration());
      longest = std::max(longest, motion.Duration());
    }
  }
  // The shortest turn is sector 1 from just under a whole turn, 9.06 less 1.26; the longest is
  // sector 12 from 0, whose extra 11 * pi / 6 takes about 1.15 s more.
  EXPECT_NEAR(shortest, 7.8, 0.05);
  EXPECT_NEAR(longest, 10.2, 0.05);
}

TEST(WheelMotion, ATargetBehindTheStartIsReachedForward) {
  WheelMotion motion;
  motion.Start(5);
  while (motion.Turning()) motion.Step(0.5);
  ASSERT_EQ(motion.Angle(), 5);
  motion.Start(1);  // behind: the same place a whole turn on
  // From 5 the wheel goes on to about 7.28, a way of 2.28 rad forward instead of 4 back.
  EXPECT_DOUBLE_EQ(motion.Target(), 1 + 2 * kPi);
  double last = motion.Angle();
  while (motion.Turning()) {
    motion.Step(1.0 / 60);
    ASSERT_GE(motion.Angle(), last);
    last = motion.Angle();
  }
  EXPECT_EQ(motion.Angle(), 1 + 2 * kPi);
}

TEST(WheelMotion, ReduceWaitsForTheStopAndStopReturnsToRest) {
  WheelMotion motion;
  motion.Start(SpinTarget(3));
  motion.Step(4);
  const double angle = motion.Angle();
  // Below one turn Reduce would have nothing to take off and the next check would prove nothing.
  ASSERT_GT(angle, 2 * kPi);
  motion.Reduce();
  EXPECT_EQ(motion.Angle(), angle) << "the target counts from where the turn started";
  motion.Stop();
  EXPECT_FALSE(motion.Turning());
  // Stop gives up the turn and puts the wheel at 0; it does not jump to the target.
  EXPECT_EQ(motion.Angle(), 0);
  EXPECT_FALSE(motion.Step(1));
  EXPECT_EQ(motion.Angle(), 0);
}

}  // namespace
}  // namespace game
