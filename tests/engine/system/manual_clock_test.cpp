/*
 * Drives a clock by hand and checks its two scales against each other. The calendar time follows
 * steps in both directions and can be set anew, while the steady seconds grow with forward steps
 * and otherwise stand still.
 */
#include "engine/system/manual_clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using platform::TimeRecord;

TEST(ManualClock, AdvancesAcrossCalendarEdges) {
  struct Case {
    TimeRecord start;
    double seconds = 0;
    TimeRecord after;
  };
  // 2592000 s is 30 days, so June 1 lands on July 1; the row with -1 steps back into a leap day.
  const Case cases[] = {
      {{2024, 2, 28, 23, 59, 30}, 45, {2024, 2, 29, 0, 0, 15}},
      {{2023, 2, 28, 23, 59, 30}, 45, {2023, 3, 1, 0, 0, 15}},
      {{2024, 12, 31, 23, 0, 0}, 3600, {2025, 1, 1, 0, 0, 0}},
      {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
      {{2024, 6, 1, 12, 0, 0}, 2592000, {2024, 7, 1, 12, 0, 0}},
  };
  for (const Case& c : cases) {
    ManualClock clock(c.start);
    clock.Advance(c.seconds);
    EXPECT_EQ(clock.Now(), c.after)
        << c.seconds << " s after " << *c.start.year << "-" << c.start.mon << "-" << c.start.day;
    EXPECT_DOUBLE_EQ(clock.SecondsSince(c.start), c.seconds);
  }
}

TEST(ManualClock, FramesAddUpAndTheSteadyScaleNeverGoesBack) {
  ManualClock clock({2024, 6, 1, 12, 0, 0});
  for (int frame = 0; frame < 90; ++frame) clock.Advance(1.0 / 60);
  // 90 steps of 1/60 s make 1.5 s, so the fractions must carry over between frames for the whole
  // second to show.
  EXPECT_EQ(clock.Now().sec, 1);
  EXPECT_NEAR(clock.SteadySeconds(), 1.5, 1e-9);

  clock.Advance(-86400);
  EXPECT_EQ(clock.Now().day, 31);
  EXPECT_NEAR(clock.SteadySeconds(), 1.5, 1e-9);

  clock.Set({2030, 1, 1, 0, 0, 0});
  EXPECT_EQ(clock.Now(), (TimeRecord{2030, 1, 1, 0, 0, 0}));
  EXPECT_NEAR(clock.SteadySeconds(), 1.5, 1e-9);
}

}  // namespace
}  // namespace engine
