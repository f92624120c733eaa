/*
 * Turns a verdict into a list of counter steps and then applies that list to the player record.
 * TallyShot only computes and touches no record, while ApplyTally does the writing, so a tally can
 * be inspected or compared before it takes effect. Steps for the same counter are merged by Add,
 * which leaves one call on the record per counter and shot.
 */
#include "game/scripts/match/shot_bookkeeping.h"

#include <array>

#include "game/scripts/records/record_userdata.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 4> kPotAchievements{"A_POT_1", "A_POT_2", "A_POT_3",
                                                           "A_POT_4"};
constexpr std::array<std::string_view, 3> kMoreAchievements{"A_MORE_1", "A_MORE_2", "A_MORE_3"};

// Own balls in one shot from which each "A_MORE" tier counts.
constexpr std::array<int, 3> kMoreTierPots{2, 3, 5};

void Add(ShotTally& tally, CounterKind kind, std::string_view name) {
  for (CounterStep& step : tally.steps) {
    // Kind and name together identify a counter. The name is kept as a view, so it must outlive
    // the tally; the names used here are string literals.
    if (step.kind == kind && step.name == name) {
      step.amount += 1;
      return;
    }
  }
  tally.steps.push_back({kind, name, 1});
}

bool CountsPotting(MenuMode mode) {
  return mode == G_MODE_PK || mode == G_MODE_ARENA || mode == G_MODE_WIFI;
}

int Tier(int pots) {
  int tier = 0;
  // The tier is the number of thresholds reached: 1 pot gives 0, 2 give 1, 4 give 2 and 5 give 3.
  for (int from : kMoreTierPots) tier += pots >= from ? 1 : 0;
  return tier;
}

}  // namespace

ShotTally TallyShot(const Verdict& verdict, MenuMode menu_mode) {
  ShotTally tally;
  if (!verdict.shooter_is_player1) return tally;
  // Visit pots are counted before the mode check, so they grow in every mode. Two counted balls
  // and a winning 8 give 3.
  if (verdict.game_over && verdict.game_over->winner == Winner::kShooter) ++tally.visit_pots;
  tally.visit_pots += static_cast<int>(verdict.counted_pots.size());
  if (!CountsPotting(menu_mode)) return tally;

  for (const CountedPot& pot : verdict.counted_pots) {
    Add(tally, CounterKind::kDailyTask, "daily_task_30_pot");
    if (verdict.on_break) Add(tally, CounterKind::kDailyTask, "daily_task_5_breaking");
    Add(tally, CounterKind::kProfile, "balls_potted");
    // Every counted ball advances all four achievements, so two balls leave four steps with amount
    // 2 each.
    for (std::string_view name : kPotAchievements) Add(tally, CounterKind::kAchievement, name);
    if (pot.untouched) Add(tally, CounterKind::kDailyTask, "daily_task_pass_shot");
  }
  const int tier = Tier(static_cast<int>(verdict.counted_pots.size()));
  if (tier == 2) Add(tally, CounterKind::kDailyTask, "daily_task_1_shot_3");
  // A shot also counts for the tiers below its own: tier 2 adds "A_MORE_1" and "A_MORE_2".
  for (int i = 0; i < tier; ++i) {
    Add(tally, CounterKind::kAchievement, kMoreAchievements[static_cast<std::size_t>(i)]);
  }
  return tally;
}

void ApplyTally(const ShotTally& tally, RecordUserdata& record) {
  for (const CounterStep& step : tally.steps) {
    switch (step.kind) {
      case CounterKind::kDailyTask:
        record.AddDailyTask(step.name, step.amount);
        break;
      case CounterKind::kAchievement:
        record.AddAchvCount(step.name, step.amount);
        break;
      case CounterKind::kProfile:  // "balls_potted", the one profile counter a shot advances
        record.data.userinfo.balls_potted += step.amount;
        break;
    }
  }
}

}  // namespace game
