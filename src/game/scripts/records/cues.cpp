/*
 * Keeps cue ownership, upkeep and rentals in the player record, and the unlocked heads. Level,
 * experience and energy are reached through CheckCueData, which fills in a missing energy first,
 * so callers can dereference it. Trial starts a rental and CheckTrialCue ends it, so the rental
 * flag stays set after the time has run out until that check runs.
 */
#include <algorithm>

#include "game/scripts/game.h"
#include "game/scripts/records/record_userdata.h"
#include "game/scripts/tables/cue_table.h"
#include "game/scripts/tables/head_icon_table.h"

namespace game {
namespace {

constexpr double kSecondsPerDay = 24 * 3600;
constexpr int kReportedRank = 2;  // cues from this rank up are announced in the arena
constexpr double kUnknownCueEnergy = 200;

double FullEnergy(std::string_view name) {
  const CueRow* row = FindCue(name);
  return row == nullptr ? kUnknownCueEnergy : row->energy;
}

std::string HeadKey(int index) {
  return "head" + std::to_string(index);
}

}  // namespace

bool RecordUserdata::IsUnlockCue(std::string_view name) {
  return data.cue[std::string(name)];
}

void RecordUserdata::UnlockCue(std::string_view name) {
  if (IsUnlockCue(name)) return;
  const CueRow* row = FindCue(name);
  if (row == nullptr) {
    game_.host.log.Print("UnlockCue: no cue " + std::string(name));
    return;
  }
  // The early return for an owned cue keeps this report to the first unlock.
  if (game_.g_gamemodel == G_MODE_ARENA && row->rank >= kReportedRank) {
    game_.host.net.ReportCueObtained(name);
  }
  data.cue[std::string(name)] = true;
  // One new cue advances four achievements; AddAchvCount stops each at its own condition.
  for (const char* achievement : {"A_CUE_1", "A_CUE_2", "A_CUE_3", "A_CUE_4"}) {
    AddAchvCount(achievement);
  }
}

CueState& RecordUserdata::CheckCueData(std::string_view name) {
  CueState& state = data.cueData[std::string(name)];
  // Only an unset energy is filled. A cue worn down to 0 has a value and stays at 0.
  if (!state.energy) state.energy = FullEnergy(name);
  return state;
}

int RecordUserdata::GetCueLevel(std::string_view name) {
  // A cue that is not owned reads as level 0, rented or not, whatever level its state holds.
  if (!IsUnlockCue(name)) return 0;
  return CheckCueData(name).level;
}

void RecordUserdata::SetCueLevel(std::string_view name, int level) {
  CheckCueData(name).level = level;
}

void RecordUserdata::AddCueLevel(std::string_view name, int n) {
  CueState& state = CheckCueData(name);
  state.level += n;
  // A zero or negative change still alters the level, but counts for no daily task and sends no
  // notice.
  if (n <= 0) return;
  AddDailyTask("daily_task_upgrade", 1);
  game_.EventNotice("cue_upgrade", std::string(name) + "_" + std::to_string(state.level));
}

double RecordUserdata::GetCueExp(std::string_view name) {
  return CheckCueData(name).exp;
}

void RecordUserdata::AddCueExp(std::string_view name, double n) {
  const int cap = game_.data_cue.GetCueDataByName(name, CueUpgrade::upgradeExp);
  CueState& state = CheckCueData(name);
  // Experience stops at the upgrade cost: 90 plus 25 with a cap of 100 gives 100.
  state.exp = std::min(state.exp + n, static_cast<double>(cap));
}

void RecordUserdata::ResetCueExp(std::string_view name) {
  CheckCueData(name).exp = 0;
}

double RecordUserdata::GetCueEnergy(std::string_view name) {
  return *CheckCueData(name).energy;
}

void RecordUserdata::AddCueEnergy(std::string_view name, double n) {
  CueState& state = CheckCueData(name);
  // Energy stays between 0 and the cue's full value: with a full value of 200, 190 plus 30 gives
  // 200.
  state.energy = std::clamp(*state.energy + n, 0.0, FullEnergy(name));
}

void RecordUserdata::ResetCueEnergy(std::string_view name) {
  CheckCueData(name).energy = FullEnergy(name);
}

void RecordUserdata::Trial(std::string_view name, int days) {
  TrialState& trial = data.trial_cue[std::string(name)];
  trial.btrial = true;
  // Stored in seconds: 3 days become 259200.
  trial.trial_maxtime = days * kSecondsPerDay;
  trial.trial_time = game_.host.clock.Now();
  game_.EventNotice("trial", std::string(name));
}

bool RecordUserdata::IsTrial(std::string_view name) {
  const auto it = data.trial_cue.find(std::string(name));
  return it != data.trial_cue.end() && it->second.btrial;
}

double RecordUserdata::GetTrialTime(std::string_view name) {
  const auto it = data.trial_cue.find(std::string(name));
  if (it == data.trial_cue.end()) return 0;
  // Seconds left, negative once the rental has run out. The rental flag is not looked at here.
  return it->second.trial_maxtime - game_.host.clock.SecondsSince(it->second.trial_time);
}

void RecordUserdata::CheckTrialCue() {
  for (auto& [name, trial] : data.trial_cue) {
    if (!trial.trial_time.IsSet()) continue;
    const double since = game_.host.clock.SecondsSince(trial.trial_time);
    // A rental goes on while its elapsed time lies between 0 and its length and the cue is not
    // owned. A negative time, as when the clock was set back, ends it, and so does buying the cue.
    if (since >= 0 && since <= trial.trial_maxtime && !IsUnlockCue(name)) continue;
    trial.btrial = false;
    // When the cue in use is the one that ended, its name is kept for the offer before the choice
    // is cleared.
    if (data.trial_curcue == name) {
      game_.g_poptrialcuename = name;
      game_.g_poptrialcue = true;
      data.trial_curcue.reset();
    }
  }
}

void RecordUserdata::UnlockHead(int index) {
  data.head[HeadKey(index)] = true;
}

bool RecordUserdata::IsUnlockHead(int index) {
  return data.head[HeadKey(index)];
}

std::string_view RecordUserdata::GetHeadIconByIndex(int index) {
  for (const HeadIconRow& row : exl_head_icon) {
    if (row.index == index) return row.icon;
  }
  constexpr std::size_t kFallbackRow = 8;  // the ninth row
  return exl_head_icon[kFallbackRow].icon;
}

}  // namespace game
