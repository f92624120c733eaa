// Player levels, VIP, achievements, daily tasks, the rating reward and the option apply.

#include <gtest/gtest.h>

#include "game/scripts/tables/progression_tables.h"
#include "support/started_game.h"

namespace game {
namespace {

using Progression = test::StartedGame;

// These look-ups are static and need no started game. The player levels tested start at 50 times
// the level squared: level 2 at 200, level 99 at 490050, level 100 at 500000. Experience below
// zero reads as level 0, and levels past the last give the last start, as 101 does.
TEST(ProgressionLevels, LevelsFollowTheThresholds) {
  const std::pair<double, int> levels[] = {{-5, 0},      {0, 0},        {49, 0},
                                           {50, 1},      {199, 1},      {200, 2},
                                           {499999, 99}, {500000, 100}, {9e9, 100}};
  for (auto [exp, level] : levels) EXPECT_EQ(RecordUserdata::GetLv(exp), level) << exp;
  const std::pair<int, double> starts[] = {
      {0, 0}, {1, 50}, {99, 490050}, {100, 500000}, {101, 500000}};
  for (auto [level, exp] : starts) EXPECT_EQ(RecordUserdata::GetLvExp(level), exp) << level;

  // A threshold belongs to the level it opens: 27 points are still level 1 and 28 are level 2.
  // Level 7 does not exist and returns the start of level 6, 638.
  const std::pair<double, int> vip[] = {{5, 0},   {6, 1},   {27, 1}, {28, 2},
                                        {637, 5}, {638, 6}, {1e6, 6}};
  for (auto [points, level] : vip) EXPECT_EQ(RecordUserdata::GetVipLv(points), level) << points;
  EXPECT_EQ(RecordUserdata::GetVipLvExp(0), 0);
  EXPECT_EQ(RecordUserdata::GetVipLvExp(3), 65);
  EXPECT_EQ(RecordUserdata::GetVipLvExp(7), 638);
}

// 190 + 300 = 490 experience goes from level 1 past 200 and 450 to level 3. The two levels gained
// are paid together as 200 coins, with one dialog and one save instead of one for each level.
TEST_F(Progression, GainingLevelsPaysTheirSumOnceAndSaves) {
  record().data.userinfo.exp = 190;
  const double coins = host.game.currency.m_cash;
  const int saves = host.storage.saves;
  record().AddUserInfoCount("exp", 300);

  EXPECT_EQ(record().GetLv(), 3);
  EXPECT_EQ(host.game.currency.m_cash, coins + 200);
  ASSERT_EQ(host.Page("lvupbox").set_types.size(), 1u);
  EXPECT_EQ(host.Page("lvupbox").set_types[0].first, platform::Value(200.0));
  EXPECT_EQ(host.Page("lvupbox").set_types[0].second, platform::Value(3.0));
  ASSERT_EQ(host.Page("getbox").set_types.size(), 1u);
  EXPECT_EQ(host.Page("getbox").set_types[0].second, platform::Value(200.0));
  EXPECT_EQ(host.storage.saves, saves + 1);

  // 500 is still below the 800 that level 4 needs.
  record().AddUserInfoCount("exp", 10);  // no new level: nothing paid, nothing saved
  EXPECT_EQ(host.storage.saves, saves + 1);
}

TEST_F(Progression, AVipLevelUpShowsItsDialogExceptInTheReviewBuild) {
  record().AddUserInfoCount("vipexp", 10);
  EXPECT_EQ(host.Page("vipup").activations, 1);
  EXPECT_EQ(record().GetVipLv(), 1);

  // A second host is used because the channel is given when the host is made. Its level still
  // rises to 1; only the dialog stays away.
  test::TestHost review("android_check");
  review.Start();
  review.game.record_userdata.AddUserInfoCount("vipexp", 10);
  EXPECT_EQ(review.Page("vipup").activations, 0);
  EXPECT_EQ(review.game.record_userdata.GetVipLv(), 1);
}

TEST_F(Progression, AchievementProgressStopsAtItsCondition) {
  // The condition of this achievement is 2, so a gain of 5 leaves the step there. A name without a
  // row is ignored and, unlike a chest count, leaves no entry behind.
  record().AddAchvCount("A_STREAK_1", 5);
  EXPECT_EQ(record().GetAchv("A_STREAK_1").step, 2);
  record().AddAchvCount("A_NOT_A_ROW", 1);
  EXPECT_EQ(record().data.achv.count("A_NOT_A_ROW"), 0u);
}

TEST_F(Progression, CollectableAchievementsHonourTheRestoredProfileFlags) {
  // Every achievement is first made complete and collected, so that the one reopened below is the
  // sole reason for a change in the answer.
  for (const AchvRow& row : exl_achv_data) {
    AchvState& state = record().GetAchv(row.m_text);
    state.step = row.m_condition;
    state.bget = true;
  }
  EXPECT_FALSE(record().IsCanAchv());

  AchvState& win = record().GetAchv("A_WIN_2");
  win.bget = false;
  EXPECT_TRUE(record().IsCanAchv());

  // The profile's flags count from 0 and m_index from 1, hence the - 1.
  record().data.userinfo.archv[FindAchv("A_WIN_2")->m_index - 1] = true;
  EXPECT_FALSE(record().IsCanAchv());
  // win refers to the stored state, so this shows that asking IsCanAchv also copied the profile's
  // flag into it. The question changes the record.
  EXPECT_TRUE(win.bget);
}

TEST_F(Progression, TheLoginGiftClosesForGoodOnceItsCueIsOwned) {
  // The reward flag stays true throughout. Owning cue_125 overrides it.
  record().data.login.breward = true;
  EXPECT_TRUE(record().IsCanLogin());
  record().UnlockCue("cue_125");
  EXPECT_FALSE(record().IsCanLogin());
}

TEST_F(Progression, DailyStarsCountFinishedTasksCollectedOrNot) {
  record().AddDailyTask("daily_task_pk", 5);
  record().AddDailyTask("daily_task_spin", 1);
  // 4999 is not enough to finish this task, so it adds no star. The two stars come from the
  // finished task left uncollected and from the collected one.
  record().AddDailyTask("daily_task_pk_coin", 4999);
  record().SetTaskRewardsTaken("daily_task_spin");
  EXPECT_TRUE(record().IsTaskFinish("daily_task_pk"));
  EXPECT_FALSE(record().IsTaskFinish("daily_task_pk_coin"));
  EXPECT_TRUE(record().GetTaskState("daily_task_spin"));
  EXPECT_EQ(record().GetAllDailyStars(), 2);
}

TEST_F(Progression, ANewTaskDayClearsTheDayAndReportsItsStars) {
  record().AddDailyTask("daily_task_spin", 1);
  record().SetTaskRewardsTaken("daily_task_spin");
  record().data.dailyTaskChestOpen["chest_1"] = true;
  record().data.bTodayTaskRead = true;
  const int saves = host.storage.saves;
  // Moving the clock makes the new daily_task_time differ from the old one. The reset clears at
  // once when called, although just an hour has passed.
  host.clock.Advance(3600);
  record().ResetAllDailyCount();

  EXPECT_TRUE(record().data.dailyTask.empty());
  EXPECT_FALSE(record().IsDailyTaskChestOpen(1));
  EXPECT_FALSE(record().GetTaskState("daily_task_spin"));
  EXPECT_FALSE(record().data.bTodayTaskRead);
  EXPECT_EQ(record().data.daily_task_time, host.clock.Now());
  EXPECT_EQ(host.storage.saves, saves + 1);
  ASSERT_FALSE(host.analytics.events.empty());
  EXPECT_EQ(host.analytics.events.back().first, "daily_task_refresh");
  // The event carries the star earned before the reset, so the stars must be counted before the
  // tasks are cleared.
  EXPECT_EQ(host.analytics.events.back().second, platform::Value(1.0));
}

// Both calls reach the phone, but brate remembers the first one and holds back a second payment.
TEST_F(Progression, RatingPaysFiveCrystalsOnlyTheFirstTime) {
  record().Rate();
  record().Rate();
  EXPECT_EQ(host.phone.Count(platform::SystemEvent::SE_RATE), 2);
  EXPECT_EQ(host.game.currency.m_crystal, 5);
  EXPECT_TRUE(record().data.brate);
  EXPECT_EQ(host.Page("getbox").activations, 0) << "the rating reward comes without the box";
}

TEST_F(Progression, TheOptionApplySetsVolumesHeadsAndTheGraphicsLevel) {
  // A music setting of 1 gives a volume of 0.1, not full volume, while a sound setting of 0 is
  // silent. Head 5 is unlocked because the profile wears it, 9 and 10 without being worn.
  record().data.music = 1;
  record().data.sound = 0;
  record().data.userinfo.head = 5;
  record().data.glaph_level = 2;
  // Requests sent before this point are dropped, so the count of one belongs to this call alone.
  host.phone.requests.clear();
  record().UpdateOption();
  EXPECT_EQ(host.audio.sound_volume, 0);
  EXPECT_DOUBLE_EQ(host.audio.music_volume, 0.1);
  EXPECT_TRUE(record().IsUnlockHead(9));
  EXPECT_TRUE(record().IsUnlockHead(10));
  EXPECT_TRUE(record().IsUnlockHead(5));
  EXPECT_EQ(host.phone.Count(platform::SystemEvent::SE_GRAPHICS_LEVEL_2), 1);
  EXPECT_TRUE(record().data.gift_save_time.IsSet());
}

TEST_F(Progression, TheTutorialFlagIsSavedAtOnce) {
  const int saves = host.storage.saves;
  // No call to Save follows: the setter itself must write the record, and exactly once.
  record().SetTutorialDone();
  EXPECT_TRUE(record().IsTutorialDone());
  EXPECT_EQ(host.storage.saves, saves + 1);
}

}  // namespace
}  // namespace game
