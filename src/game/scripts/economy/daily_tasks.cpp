/*
 * Orders the daily tasks, turns the star count into chest looks and pays a finished task once. The
 * rows are a private copy of the table that Sort rearranges, while progress and taken marks are
 * read from the player record on each call. Collect takes a position in the current order, so the
 * list must not be sorted between drawing the rows and handling a press.
 */
#include "game/scripts/economy/daily_tasks.h"

#include <algorithm>
#include <string>

#include "game/scripts/game.h"

namespace game {

// Each key decides only when the two rows differ in it, and equal rows give false, as the sort
// requires. A finished, uncollected task 7 precedes a finished, collected task 2, which precedes
// an unfinished task 1.
bool CompareDailyTask(RecordUserdata& record, const DailyRow& a, const DailyRow& b) {
  const bool a_finished = record.IsTaskFinish(a.name);
  const bool b_finished = record.IsTaskFinish(b.name);
  if (a_finished != b_finished) return a_finished;
  const bool a_taken = record.GetTaskState(a.name);
  const bool b_taken = record.GetTaskState(b.name);
  if (a_taken != b_taken) return !a_taken;
  return a.index < b.index;
}

DailyTasks::DailyTasks(Game& game)
    : m_daily_task_info(exl_daily_data.begin(), exl_daily_data.end()), game_(game) {}

void DailyTasks::Sort() {
  RecordUserdata& record = game_.record_userdata;
  std::stable_sort(
      m_daily_task_info.begin(), m_daily_task_info.end(),
      [&](const DailyRow& a, const DailyRow& b) { return CompareDailyTask(record, a, b); });
}

int DailyTasks::Stars() const {
  return game_.record_userdata.GetAllDailyStars();
}

double DailyTasks::StarFraction() const {
  // The cast comes before the division, which would otherwise drop the fraction.
  const double fraction = static_cast<double>(Stars()) / DailyTaskStarTarget.back();
  return std::clamp(fraction, 0.0, 1.0);
}

ChestLook DailyTasks::ChestState(int chest) const {
  if (chest < 1 || chest > kDailyStarChests) return ChestLook::locked;
  // Asked before the stars, so an opened chest stays opened whatever the count says.
  if (game_.record_userdata.IsDailyTaskChestOpen(chest)) return ChestLook::opened;
  return Stars() >= DailyTaskStarTarget[static_cast<size_t>(chest - 1)] ? ChestLook::reachable
                                                                        : ChestLook::locked;
}

CollectResult DailyTasks::Collect(int position) {
  // The sender ID comes from the control; a stale or foreign one must not index past the list.
  if (position < 0 || position >= static_cast<int>(m_daily_task_info.size())) return {};
  const DailyRow& row = m_daily_task_info[static_cast<size_t>(position)];
  RecordUserdata& record = game_.record_userdata;
  if (!record.IsTaskFinish(row.name)) return {CollectOutcome::go_to, &row};
  if (record.GetTaskState(row.name)) return {CollectOutcome::nothing, &row};
  game_.currency.AddCash(row.rewards_coin, true);
  // This mark is what makes a second press on the same row return `nothing` instead of paying
  // again.
  record.SetTaskRewardsTaken(row.name);
  game_.EventNotice("daily_task", std::string(row.name));
  return {CollectOutcome::collected, &row};
}

}  // namespace game
