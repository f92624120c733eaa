/*
 * Works out what a finished match is worth from plain values and the progression tables.
 * CountingFor decides which records a match touches, and the end of the match asks the other
 * functions for the amounts and names; none of them depends on an earlier call.
 */
#include "game/scripts/match/match_rewards.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/scripts/codes.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

constexpr int kClearVisit = 8;  // own balls in one visit: the table cleared in one go
constexpr int kComboVisit = 3;
constexpr double kMatchTimeStep = 10;  // seconds

constexpr std::array<std::string_view, 4> kStreakAchievements{"A_STREAK_1", "A_STREAK_2",
                                                              "A_STREAK_3", "A_STREAK_4"};
// Must stay ascending and as long as kStreakAchievements: StreakAchievements counts the runs
// reached and takes that many names from the front, so 5 wins give the first two.
constexpr std::array<double, 4> kStreakRuns{2, 5, 20, 50};  // wins in a row for each of them

bool PlaysOnOneDevice(int match_mode) {
  return match_mode == MODE_LOCAL || match_mode == MODE_TUTORIAL || match_mode == MODE_TRAINING;
}

}  // namespace

MatchCounting CountingFor(int menu_mode, int match_mode) {
  MatchCounting counting;
  // Leaves before IsRankedDuel, which does not itself turn away MODE_TRAINING: a lesson started
  // from the duel menu stays unranked through this line.
  if (PlaysOnOneDevice(match_mode)) return counting;
  counting.duel = menu_mode == G_MODE_PK || menu_mode == G_MODE_WIFI;
  counting.arena = menu_mode == G_MODE_ARENA;
  counting.recorded = counting.duel || counting.arena;
  counting.ranked = IsRankedDuel(menu_mode, match_mode);
  return counting;
}

double DuelPrize(double row_prize, int vip_level, bool vip_active) {
  if (!vip_active) return row_prize;
  const int level = std::clamp(vip_level, 0, static_cast<int>(exl_vip_data.size()) - 1);
  return row_prize * (1 + exl_vip_data[static_cast<std::size_t>(level)].prize);
}

double MatchExperience(int city_index, bool won, double bonus) {
  const auto& table = won ? exl_simple_data.tourna_win : exl_simple_data.tourna_lose;
  if (city_index < 1 || city_index > static_cast<int>(table.size())) return bonus;
  return table[static_cast<std::size_t>(city_index - 1)] + bonus;
}

std::optional<std::string_view> ComboTask(int best_visit) {
  // The larger visit is tested first, so 8 balls count for the clear task and not for the combo
  // task as well.
  if (best_visit >= kClearVisit) return "daily_task_clear";
  if (best_visit >= kComboVisit) return "daily_task_3_combo";
  return std::nullopt;
}

std::span<const std::string_view> StreakAchievements(double wins_in_a_row) {
  const auto reached = std::count_if(kStreakRuns.begin(), kStreakRuns.end(),
                                     [&](double run) { return wins_in_a_row >= run; });
  return std::span(kStreakAchievements).first(static_cast<std::size_t>(reached));
}

double ReportedMatchTime(double seconds) {
  // 61 seconds become 70, while 60 stay 60.
  return std::ceil(seconds / kMatchTimeStep) * kMatchTimeStep;
}

std::string CueListText(std::span<const OwnedCue> cues) {
  std::string text;
  for (const OwnedCue& cue : cues) {
    // Cue 3 at level 0 and cue 7 at level 2 give "3/0_7/2_", with the separator kept after the
    // last cue.
    text += std::to_string(cue.index) + "/" + std::to_string(cue.level) + "_";
  }
  return text;
}

}  // namespace game
