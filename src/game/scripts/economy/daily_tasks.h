#pragma once
// The day's tasks and the three star chests: the order the tasks are listed in, the stars they
// earn, which chest those stars reach, and collecting a finished task's coins. The progress, the
// taken marks and the opened chests live in the player record; this reads them and changes only
// the taken mark and the coins.
//
// The daily task page keeps one DailyTasks for the run and draws from it:
//   - on opening it calls Sort() and then draws m_daily_task_info row by row, the row's position
//     in that list being the sender ID of the row's collect button; IsTaskFinish and GetTaskState
//     of the record say how a row looks, and the order holds until the next Sort();
//   - a collect press hands the sender ID to Collect(): `collected` hides the button and shows the
//     finished mark, `go_to` closes every window and follows `goto_type`, `nothing` does nothing;
//   - the star area shows Stars(), fills its bar to StarFraction(), and asks ChestState(i) how
//     chest i looks; a chest press opens the chest only when ChestState(i) is `reachable`.

#include <optional>
#include <vector>

#include "game/scripts/tables/progression_tables.h"

namespace game {

class Game;
class RecordUserdata;

inline constexpr int kDailyStarChests = 3;

// Whether task `a` is listed before task `b`: finished before unfinished, then reward waiting
// before reward taken, then the lower index.
bool CompareDailyTask(RecordUserdata& record, const DailyRow& a, const DailyRow& b);

enum class ChestLook {
  locked,     // too few stars, not opened
  reachable,  // enough stars, not opened today: it flashes and may be opened
  opened,     // opened today
};

enum class CollectOutcome {
  nothing,    // no such row, or its reward is already taken
  go_to,      // unfinished: the page sends the player to the row's place
  collected,  // the coins were paid and the reward marked taken
};

struct CollectResult {
  CollectOutcome outcome = CollectOutcome::nothing;
  const DailyRow* row = nullptr;  // the pressed row, when there is one; valid until Sort()
};

class DailyTasks {
 public:
  // Takes the eighteen rows once; the order is the table's until the first Sort().
  explicit DailyTasks(Game& game);

  // Puts the rows in listing order for the record's progress now.
  void Sort();

  // The star count: one for every finished task.
  int Stars() const;
  // The star bar's fill, Stars() over the last chest's target, within 0..1.
  double StarFraction() const;
  // Chest 1 to 3; any other number reads as locked.
  ChestLook ChestState(int chest) const;

  // The press of the collect button of the row at `position` in the current order. A finished
  // row whose reward waits pays its coins with the gain popup, is marked taken and is reported;
  // nothing is saved, so coins and mark reach storage together with the next save.
  CollectResult Collect(int position);

  std::vector<DailyRow> m_daily_task_info;

 private:
  Game& game_;
};

}  // namespace game
