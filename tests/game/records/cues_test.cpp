// Cue stats, wear and repair, upgrade state, ownership, rentals and head icons.

#include <gtest/gtest.h>

#include <set>

#include "support/started_game.h"

namespace game {
namespace {

// Checks the cue rules through two objects that share the player record: DataCue works out stats,
// prices and upgrade entries, while the record holds energy, level, experience, ownership and
// rentals. Most tests change the record first and then ask either object for the outcome. Rentals
// also depend on the host's clock, and their end takes effect when CheckTrialCue runs, so a test
// moves the clock and then calls it.
class Cues : public test::StartedGame {
 protected:
  DataCue& cues() { return host.game.data_cue; }
};

TEST_F(Cues, StatsAreAFifthOfTheWayAtEveryLevelAndWearOutWithTheEnergy) {
  // The three levels expect one and the same force: the cue's level does not enter the stat.
  for (int level : {0, 3, 5}) {
    record().SetCueLevel("cue_1", level);
    EXPECT_NEAR(cues().GetCueDataByName("cue_1", CueStat::force), 913077.07, 0.01) << level;
  }
  // The loss of 1000 empties the cue, since energy stops at 0. An empty cue keeps nine tenths of
  // its force: 913077.07 * 0.9 = 821769.36.
  record().AddCueEnergy("cue_1", -1000);
  EXPECT_NEAR(cues().GetCueDataByName("cue_1", CueStat::force), 821769.36, 0.01);

  // Only an owned cue wears out.
  record().AddCueEnergy("cue_2", -1000);
  EXPECT_NEAR(cues().GetCueDataByName("cue_2", CueStat::aim), 0.157825 + 0.06 / 5, 1e-6);
}

// With no rental in use the record's own cue answers. The time stat follows the same choice and
// shows the fifth of the way as a base plus 3.0 / 5.
TEST_F(Cues, TheCueInPlayIsTheRentedOneFirst) {
  EXPECT_EQ(record().CurrentCue(), "cue_1");
  record().data.trial_curcue = "cue_3";
  EXPECT_EQ(cues().GetCurCueData()->name, "cue_3");
  EXPECT_NEAR(cues().GetCurCueData(CueStat::time), 25.0090805354118 + 3.0 / 5, 1e-9);
}

// Up to 39 missing points cost nothing, and from 40 on the price is the missing energy rounded up
// to tens. Energy 161 is free, 160 costs 40, and 7 lacks 193 and costs 200.
TEST_F(Cues, RepairCostsTensOfCoinsForTheEnergyMissing) {
  // 140 and 90 are where a price taken from the energy share rounds a step too high.
  const std::pair<double, int> prices[] = {{200, 0},  {161, 0},   {160, 40}, {140, 60}, {120, 80},
                                           {90, 110}, {100, 100}, {7, 200},  {0, 200}};
  for (auto [energy, price] : prices) {
    // Refilling to 200 first makes the next line land exactly on the wanted energy: for 140 it
    // adds -60. Without it the losses of earlier rows would pile up.
    record().ResetCueEnergy("cue_1");
    record().AddCueEnergy("cue_1", energy - 200);
    EXPECT_EQ(cues().GetRepairPrize("cue_1"), price) << energy;
  }
}

// From 200 the first loss leaves 3 and the second would give -2, which is held at 0. The gain of
// 500 is likewise held at 200.
TEST_F(Cues, EnergyStaysBetweenEmptyAndFull) {
  record().AddCueEnergy("cue_1", -197);
  record().AddCueEnergy("cue_1", -5);
  EXPECT_EQ(record().GetCueEnergy("cue_1"), 0);
  record().AddCueEnergy("cue_1", 500);
  EXPECT_EQ(record().GetCueEnergy("cue_1"), 200);
  EXPECT_DOUBLE_EQ(cues().GetEnergyRate("cue_1"), 1);
}

TEST_F(Cues, UpgradeEntriesAndExperienceFollowTheLevel) {
  EXPECT_EQ(cues().GetCueDataByName("cue_1", CueUpgrade::upgradePriceCoin), 200);
  EXPECT_EQ(cues().GetCueDataByName("cue_1", CueUpgrade::upgradeItems, 5), 15);
  EXPECT_EQ(cues().GetCueDataByName("cue_1", CueUpgrade::upgradePriceCash, 5), 10);
  EXPECT_EQ(cues().GetCueDataByName("cue_1", CueUpgrade::upgradeExp, 5), 30);

  // Experience stops at what the current level's upgrade needs. A gain of 100 leaves 5 at the
  // starting level and 30 at level 5, the same 30 that the upgradeExp entry gives above.
  record().AddCueExp("cue_1", 100);
  EXPECT_EQ(record().GetCueExp("cue_1"), 5);
  record().SetCueLevel("cue_1", 5);
  record().ResetCueExp("cue_1");
  record().AddCueExp("cue_1", 100);
  EXPECT_EQ(record().GetCueExp("cue_1"), 30);
}

TEST_F(Cues, ALevelUpCountsTheTaskAndTheEventButNoStepDoesNot) {
  // Clearing the events first lets the size check below count only what this test causes.
  host.analytics.events.clear();
  record().AddCueLevel("cue_1", 0);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_upgrade"), 0);
  EXPECT_TRUE(host.analytics.events.empty());
  record().AddCueLevel("cue_1", 1);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_upgrade"), 1);
  ASSERT_EQ(host.analytics.events.size(), 1u);
  // The event's value joins the cue's name and the level reached, so cue_1 at level 1 reads
  // cue_1_1.
  EXPECT_EQ(host.analytics.events[0].second, platform::Value(std::string("cue_1_1")));
}

TEST_F(Cues, OwningACueCountsOnceAndIsAnnouncedInTheArenaFromRankTwo) {
  const double before = record().GetAchv("A_CUE_1").step;
  record().UnlockCue("cue_1");
  EXPECT_EQ(record().GetAchv("A_CUE_1").step, before);

  host.game.g_gamemodel = G_MODE_ARENA;
  record().UnlockCue("cue_2");  // rank 1
  EXPECT_TRUE(host.network.reported_cues.empty());
  std::string ranked;
  // The loop picks an unowned cue of rank 2 or more from the table, so the test does not depend on
  // a fixed name. The last match wins.
  for (const CueRow& row : exl_cue_data) {
    if (row.rank >= 2 && !record().IsUnlockCue(row.name)) ranked = std::string(row.name);
  }
  record().UnlockCue(ranked);
  EXPECT_EQ(host.network.reported_cues, std::vector<std::string>{ranked});
  EXPECT_EQ(record().GetAchv("A_CUE_1").step, 2);
  EXPECT_EQ(record().GetAchv("A_CUE_2").step, before + 2);
}

TEST_F(Cues, BarFillRunsBetweenTheEnds) {
  EXPECT_EQ(DataCue::GetBarRate(840000, 1), 0);
  EXPECT_EQ(DataCue::GetBarRate(2000000, 1), 1);
  EXPECT_EQ(DataCue::GetBarRate(3000000, 1), 1);
  // The fill is the share of the way between the two ends: (1420000 - 840000) / (2000000 - 840000)
  // = 0.5. The second argument selects the stat, and with it the ends.
  EXPECT_DOUBLE_EQ(DataCue::GetBarRate(1420000, 1), 0.5);
  EXPECT_DOUBLE_EQ(DataCue::GetBarRate(34, 4), 0.5);
}

TEST_F(Cues, ARentalEndsTheSecondAfterItsTime) {
  record().Trial("cue_3", 3);
  record().data.trial_curcue = "cue_3";
  EXPECT_TRUE(record().IsTrial("cue_3"));
  // Three days are 3 * 86400 = 259200 seconds. At that point the time left is 0 but the cue is
  // still rented; one more second ends it.
  host.clock.Advance(259200);
  record().CheckTrialCue();
  EXPECT_TRUE(record().IsTrial("cue_3"));
  EXPECT_EQ(record().GetTrialTime("cue_3"), 0);
  host.clock.Advance(1);
  record().CheckTrialCue();
  EXPECT_FALSE(record().IsTrial("cue_3"));
  EXPECT_FALSE(record().data.trial_curcue.has_value());
  EXPECT_TRUE(host.game.g_poptrialcue);
}

TEST_F(Cues, ARentalEndsWhenTheCueBecomesOwnedOrTheClockGoesBack) {
  record().Trial("cue_3", 3);
  record().UnlockCue("cue_3");
  // cue_3 was rented but never put in trial_curcue, so its end must not raise the flag for the
  // offer.
  record().CheckTrialCue();
  EXPECT_FALSE(record().IsTrial("cue_3"));
  EXPECT_FALSE(host.game.g_poptrialcue) << "the cue was not in use";

  record().Trial("cue_2", 1);
  host.clock.Advance(-60);
  record().CheckTrialCue();
  EXPECT_FALSE(record().IsTrial("cue_2"));
}

TEST_F(Cues, HeadIconsFallBackToTheNinthRow) {
  EXPECT_EQ(RecordUserdata::GetHeadIconByIndex(9), "icon_m");
  // The fallback icon is tou15, while index 9 gives icon_m. An index is therefore not the position
  // of a row.
  for (int unknown : {0, 24, 99}) EXPECT_EQ(RecordUserdata::GetHeadIconByIndex(unknown), "tou15");
  EXPECT_FALSE(record().IsUnlockHead(3));
  EXPECT_TRUE(record().data.head.count("head3")) << "a look-up is stored";
}

TEST_F(Cues, TheComputersCueComesFromItsLevelsRange) {
  for (int level = 1; level <= 11; ++level) {
    // Levels count from 1 and the table from 0. Both ends of the range are allowed orders, and the
    // repeated draws are there because the choice is random.
    const OrderRange range = CueIndexByAILevel[static_cast<std::size_t>(level - 1)];
    for (int draw = 0; draw < 50; ++draw) {
      const CueRow* row = FindCue(cues().GetRandCueNameByAILv(level));
      ASSERT_NE(row, nullptr);
      EXPECT_GE(row->order, range.low);
      EXPECT_LE(row->order, range.high);
    }
  }
}

}  // namespace
}  // namespace game
