#pragma once
// The counters a judged shot advances: the local player's visit, the potting counters of his
// profile, his daily tasks and achievements. Kept apart from the judge, which decides only the
// rules.

#include <string_view>
#include <vector>

#include "game/scripts/codes.h"
#include "game/scripts/match/judge.h"

namespace game {

class RecordUserdata;

enum class CounterKind { kDailyTask, kAchievement, kProfile };

struct CounterStep {
  CounterKind kind = CounterKind::kDailyTask;
  std::string_view name;
  double amount = 0;
  friend bool operator==(const CounterStep&, const CounterStep&) = default;
};

struct ShotTally {
  // Own balls to add to the local player's visit (the combo count of the match manager); a
  // winning 8 counts as one more.
  int visit_pots = 0;
  // One step per counter, in the order the counters are first reached.
  std::vector<CounterStep> steps;
};

// The counters count only the local player's shots; the profile counters, tasks and achievements
// only in duels, arena and LAN matches (`menu_mode` is the menus' mode of the match).
ShotTally TallyShot(const Verdict& verdict, MenuMode menu_mode);

// Adds the steps to the player record; the visit count stays with the match manager. Nothing is
// saved: the end of the match saves.
void ApplyTally(const ShotTally& tally, RecordUserdata& record);

}  // namespace game
