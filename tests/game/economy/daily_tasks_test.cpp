// The day's tasks: their order, the stars and star chests, and collecting a task's coins.

#include "game/scripts/economy/daily_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/started_game.h"

namespace game {
namespace {

// Each test writes progress into the player record and then asks a DailyTasks object what it makes
// of it. Stars, StarFraction and ChestState answer from the record as it stands, while the row
// list takes up a new order when Sort runs. Collect works on a position in that list, so tests
// sort first and then pick a row by its place. Collecting marks the task in the record and adds
// the coins to the game's currency.
class DailyTaskTest : public test::StartedGame {
 protected:
  // Hands over the row's own target, so a task without earlier progress ends exactly on it and a
  // positive beyond overshoots it. The name must be one that FindDaily knows.
  void Finish(std::string_view name, double beyond = 0) {
    record().AddDailyTask(name, FindDaily(name)->target + beyond);
  }
  // Finishes the first `count` tasks of the table.
  void FinishFirst(int count) {
    for (int i = 0; i < count; ++i) Finish(exl_daily_data[static_cast<size_t>(i)].name);
  }
  std::vector<std::string_view> Order() const {
    std::vector<std::string_view> names;
    for (const DailyRow& row : tasks.m_daily_task_info) names.push_back(row.name);
    return names;
  }
  // A name that is not in the list gives the list's length, 18 for the full table, which Collect
  // treats like any other stray position.
  int Position(std::string_view name) const {
    const auto names = Order();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }

  DailyTasks tasks{host.game};
};

TEST_F(DailyTaskTest, WithNoProgressTheTasksKeepIndexOrder) {
  // Progress short of the target does not finish a task.
  record().AddDailyTask("daily_task_entry_fee", 4999);
  tasks.Sort();
  // An empty list would pass the loop below without a single check, so the size is asserted first.
  ASSERT_EQ(tasks.m_daily_task_info.size(), 18u);
  for (size_t i = 0; i < tasks.m_daily_task_info.size(); ++i)
    EXPECT_EQ(tasks.m_daily_task_info[i].index, static_cast<int>(i) + 1);
  EXPECT_EQ(tasks.Stars(), 0);
  EXPECT_EQ(tasks.StarFraction(), 0.0);
}

// Within a group the index decides: 3 stands before 18 among the waiting and 2 before 16 among the
// taken. The tasks are finished in another order, so the order of progress cannot pass for the
// index order.
TEST_F(DailyTaskTest, WaitingRewardsComeFirstThenTakenThenUnfinished) {
  Finish("daily_task_entry_fee");             // 18, waiting
  Finish("daily_task_pk_coin", 2500);         // 3, beyond its target, waiting
  Finish("daily_task_spin");                  // 16, taken below
  Finish("daily_task_arena");                 // 2, taken below
  // This task has the lowest index of the table and still comes fifth, which shows that the group
  // outranks the index.
  record().AddDailyTask("daily_task_pk", 4);  // 1, unfinished
  record().SetTaskRewardsTaken("daily_task_spin");
  record().SetTaskRewardsTaken("daily_task_arena");
  // A taken mark on an unfinished task does not lift it above the finished ones.
  record().SetTaskRewardsTaken("daily_task_clear");
  tasks.Sort();

  const auto order = Order();
  const std::vector<std::string_view> head{"daily_task_pk_coin", "daily_task_entry_fee",
                                           "daily_task_arena", "daily_task_spin", "daily_task_pk"};
  EXPECT_EQ(std::vector<std::string_view>(order.begin(), order.begin() + 5), head);
  // Among the unfinished, the taken mark still ranks the task behind those without it.
  EXPECT_EQ(order.back(), "daily_task_clear");
  // The two collected tasks keep their stars, and the taken mark on the unfinished task brings
  // none.
  EXPECT_EQ(tasks.Stars(), 4);
}

TEST_F(DailyTaskTest, CollectedRowKeepsItsPlaceUntilTheNextSort) {
  Finish("daily_task_arena");
  Finish("daily_task_spin");
  tasks.Sort();
  ASSERT_EQ(Position("daily_task_arena"), 0);
  // Collect changes the record but not the list, so positions a caller already holds stay valid
  // until it sorts again.
  ASSERT_EQ(tasks.Collect(0).outcome, CollectOutcome::collected);
  EXPECT_EQ(Position("daily_task_arena"), 0);
  tasks.Sort();
  // The arena task is now taken and falls behind the waiting spin task, although its index is 2
  // against 16.
  EXPECT_EQ(Position("daily_task_spin"), 0);
  EXPECT_EQ(Position("daily_task_arena"), 1);
}

struct StarCase {
  int finished;
  double fraction;
  std::array<ChestLook, 3> chests;
};

// Each threshold is tried at its own count and one star below it. Fifteen stars fill the bar, so
// 18 finished tasks still give 1.0 and not 18 / 15.
TEST_F(DailyTaskTest, StarsReachTheChestsAtFiveTenAndFifteen) {
  using enum ChestLook;
  const StarCase cases[] = {
      {0, 0.0, {locked, locked, locked}},
      {4, 4.0 / 15, {locked, locked, locked}},
      {5, 5.0 / 15, {reachable, locked, locked}},
      {9, 9.0 / 15, {reachable, locked, locked}},
      {10, 10.0 / 15, {reachable, reachable, locked}},
      {14, 14.0 / 15, {reachable, reachable, locked}},
      {15, 1.0, {reachable, reachable, reachable}},
      {18, 1.0, {reachable, reachable, reachable}},
  };
  for (const StarCase& c : cases) {
    SCOPED_TRACE(c.finished);
    // Clears the progress of the case before, so the cases do not depend on their order.
    record().ResetAllDailyCount();
    FinishFirst(c.finished);
    EXPECT_EQ(tasks.Stars(), c.finished);
    EXPECT_DOUBLE_EQ(tasks.StarFraction(), c.fraction);
    // Chests are numbered from 1 and the expected array from 0.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(tasks.ChestState(i), c.chests[i - 1]) << "chest " << i;
  }
  // The last case left 18 stars in the record, so these two are locked because of their numbers
  // and not for want of stars.
  EXPECT_EQ(tasks.ChestState(0), ChestLook::locked);
  EXPECT_EQ(tasks.ChestState(4), ChestLook::locked);
}

TEST_F(DailyTaskTest, AnOpenedChestStaysOpenUntilTheReset) {
  FinishFirst(10);
  record().data.dailyTaskChestOpen["chest_1"] = true;
  EXPECT_EQ(tasks.ChestState(1), ChestLook::opened);
  EXPECT_EQ(tasks.ChestState(2), ChestLook::reachable);
  // The opened mark wins over the star count.
  record().data.dailyTaskChestOpen["chest_3"] = true;
  // Ten stars are short of the fifteen this chest needs, yet the mark shows it as opened.
  EXPECT_EQ(tasks.ChestState(3), ChestLook::opened);
  record().ResetAllDailyCount();
  // The reset clears the opened marks along with the progress; with the progress kept, chest 1
  // would come back as reachable.
  EXPECT_EQ(tasks.ChestState(1), ChestLook::locked);
}

TEST_F(DailyTaskTest, CollectingPaysOnceAndSavesNothing) {
  // The 7000 beyond the target leaves the payment at the row's 500 coins.
  Finish("daily_task_arena_coin", 7000);
  tasks.Sort();
  const double coins = host.game.currency.m_cash;
  const int saves = host.storage.saves;
  const size_t events = host.analytics.events.size();

  const CollectResult first = tasks.Collect(0);
  ASSERT_EQ(first.outcome, CollectOutcome::collected);
  EXPECT_EQ(first.row->name, "daily_task_arena_coin");
  EXPECT_EQ(host.game.currency.m_cash, coins + 500);
  EXPECT_TRUE(record().GetTaskState("daily_task_arena_coin"));
  ASSERT_EQ(host.analytics.events.size(), events + 1);
  EXPECT_EQ(host.analytics.events.back().first, "daily_task");
  EXPECT_EQ(host.analytics.events.back().second,
            platform::Value(std::string("daily_task_arena_coin")));

  // Without a Sort the collected row is still at position 0, so this call meets the same task
  // again and its taken mark stops a second payment.
  EXPECT_EQ(tasks.Collect(0).outcome, CollectOutcome::nothing);
  EXPECT_EQ(host.game.currency.m_cash, coins + 500);
  EXPECT_EQ(host.analytics.events.size(), events + 1);
  EXPECT_EQ(host.storage.saves, saves);
  // The task still counts its star once collected.
  EXPECT_EQ(tasks.Stars(), 1);
}

TEST_F(DailyTaskTest, UnfinishedRowsSendThePlayerAwayAndStrayPositionsDoNothing) {
  tasks.Sort();
  const double coins = host.game.currency.m_cash;
  // A go_to result still hands back the row, because its goto_type tells the caller where to send
  // the player.
  const CollectResult city = tasks.Collect(Position("daily_task_pk_level"));
  EXPECT_EQ(city.outcome, CollectOutcome::go_to);
  EXPECT_EQ(city.row->goto_type, GO_TO_PK_CITY);
  EXPECT_EQ(tasks.Collect(Position("daily_task_buy_cue")).row->goto_type, GO_TO_CUESTORE);
  // With 18 rows the positions run from 0 to 17, so 18 is the first one past the end.
  for (int stray : {-1, 18, 1000}) {
    const CollectResult none = tasks.Collect(stray);
    EXPECT_EQ(none.outcome, CollectOutcome::nothing) << stray;
    EXPECT_EQ(none.row, nullptr);
  }
  EXPECT_EQ(host.game.currency.m_cash, coins);
  EXPECT_FALSE(record().GetTaskState("daily_task_pk_level"));
}

}  // namespace
}  // namespace game
