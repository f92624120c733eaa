#pragma once
// What a finished match is worth: which records it counts for, the duel prize, the experience,
// the streak and combo rewards, and the texts that leave the game with it. Arithmetic on the
// arguments only; the end of a match applies the results to the player record.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// What a finished match counts for. The match's own mode comes first: a match on one device, the
// tutorial and the lessons count for nothing, whichever menu they were started from (the tutorial
// and the lessons are also started while the duel menu is still the chosen one).
struct MatchCounting {
  bool duel = false;      // the duel tasks and the prize: duels and LAN matches
  bool arena = false;     // the arena task and the arena trophies
  bool recorded = false;  // the profile, the level history, the uploads and the cue's experience
  bool ranked = false;    // the ladder
};
MatchCounting CountingFor(int menu_mode, int match_mode);

// From this PK level up a duel also counts for the high-level duel task.
inline constexpr int kHighDuelLevel = 3;

// The coins a won duel pays: the row's prize and, while VIP is active, the VIP level's share of
// it on top. Not rounded.
double DuelPrize(double row_prize, int vip_level, bool vip_active);

// The experience of a match on the city with that index, with the bonus gathered during it. A
// city the experience table lacks (the tutorial's row has no index) gives the bonus alone.
double MatchExperience(int city_index, bool won, double bonus);

// The daily task that the local player's best visit of the match counts for, if any.
std::optional<std::string_view> ComboTask(int best_visit);

// The streak achievements reached by this many wins in a row, lowest first.
std::span<const std::string_view> StreakAchievements(double wins_in_a_row);

// A run of wins in the profile from which each further win counts for the streak task.
inline constexpr double kStreakTaskRun = 3;

// The match length as analytics receives it: seconds rounded up to a multiple of 10.
double ReportedMatchTime(double seconds);

// One owned cue of the uploaded cue list.
struct OwnedCue {
  int index = 0;  // the cue row's index
  int level = 0;  // upgrade level 0 to 5
};
// "index/level_" for each cue, in the order given.
std::string CueListText(std::span<const OwnedCue> cues);

}  // namespace game
