/*
 * Derives levels from stored experience, pays level rewards, and tracks achievements, daily tasks,
 * VIP time and the options. Levels are not stored here but worked out from exp and vipexp, so
 * AddUserInfoCount compares them before and after a change. Daily progress lives in three maps
 * that ResetAllDailyCount empties together. Some steps save at once, while plain counters such as
 * AddDailyTask leave saving to others.
 */
#include <algorithm>

#include "game/scripts/game.h"
#include "game/scripts/records/record_userdata.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

constexpr int kTopLevel = 100;
constexpr int kTopVipLevel = 6;

// The level of a value over ascending thresholds that begin levels 1 to n.
template <typename Thresholds, typename Of>
int LevelOver(double value, const Thresholds& thresholds, Of of) {
  // The level is the number of thresholds reached: over 0, 100 and 250, a value of 120 gives 2 and
  // 250 gives 3. The list must not be empty, since its last entry is read first.
  const int n = static_cast<int>(thresholds.size());
  if (value >= of(thresholds[static_cast<std::size_t>(n - 1)])) return n;
  for (int i = 0; i < n; ++i) {
    if (value < of(thresholds[static_cast<std::size_t>(i)])) return i;
  }
  return n;
}

// Gives a pointer into the record itself, so the caller changes the stored value through it; null
// for a name that is not a counter.
double* ProfileCounter(UserInfo& info, std::string_view name) {
  if (name == "exp") return &info.exp;
  if (name == "vipexp") return &info.vipexp;
  if (name == "game_win") return &info.game_win;
  if (name == "game_total") return &info.game_total;
  if (name == "win_streak") return &info.win_streak;
  if (name == "total_winning") return &info.total_winning;
  if (name == "trophy") return &info.trophy;
  if (name == "total_trophy") return &info.total_trophy;
  if (name == "champion") return &info.champion;
  return nullptr;
}

}  // namespace

int RecordUserdata::GetLv(double exp) {
  // Negative experience is treated as 0.
  return LevelOver(std::max(exp, 0.0), exl_grade_data.exp, [](int e) { return double(e); });
}

int RecordUserdata::GetLv() const {
  return GetLv(data.userinfo.exp);
}

double RecordUserdata::GetLvExp(int lv) {
  if (lv <= 0) return 0;
  // Level 1 sits at index 0, and a level above the top reads the top row.
  return exl_grade_data.exp[static_cast<std::size_t>(std::min(lv, kTopLevel) - 1)];
}

int RecordUserdata::GetVipLv(double points) {
  // The first VIP row is left out because it stands for level 0. That is why GetVipLvExp indexes
  // the whole table by level without subtracting 1.
  const std::span<const VipRow> levels(exl_vip_data.begin() + 1, exl_vip_data.end());
  return LevelOver(std::max(points, 0.0), levels,
                   [](const VipRow& row) { return double(row.exp); });
}

int RecordUserdata::GetVipLv() const {
  return GetVipLv(data.userinfo.vipexp);
}

double RecordUserdata::GetVipLvExp(int lv) {
  if (lv <= 0) return 0;
  return exl_vip_data[static_cast<std::size_t>(std::min(lv, kTopVipLevel))].exp;
}

void RecordUserdata::AddUserInfoCount(std::string_view name, double count) {
  double* counter = ProfileCounter(data.userinfo, name);
  if (counter == nullptr) {
    game_.host.log.Print("AddUserInfoCount: no profile counter " + std::string(name));
    return;
  }
  // Both levels must be read before the counter changes, as they are computed from it.
  const int level_before = GetLv();
  const int vip_before = GetVipLv();
  *counter += count;
  if (name == "exp") PayLevelRewards(level_before);
  // The VIP dialog opens once per call however many levels were gained, and stays closed while
  // m_bcheck is set.
  if (name == "vipexp" && GetVipLv() > vip_before && !game_.channel.m_bcheck) {
    game_.ui.OpenDialog("vipup");
  }
}

void RecordUserdata::PayLevelRewards(int before) {
  const int after = GetLv();
  if (after <= before) return;
  double coins = 0;
  // Pays for each level passed, not just the last: going from 3 to 5 adds the rewards of levels 4
  // and 5, at indexes 3 and 4.
  for (int level = before + 1; level <= after; ++level) {
    coins += exl_grade_data.reward[static_cast<std::size_t>(level - 1)];
  }
  game_.ui.OpenDialog("lvupbox", coins, static_cast<double>(after));
  game_.currency.AddCash(coins, true);
  game_.Save();
}

void RecordUserdata::CheckVipAcitive() {
  // The first check starts the VIP period if no start was recorded.
  if (!data.vip_time.IsSet()) data.vip_time = game_.host.clock.Now();
  const double since = game_.host.clock.SecondsSince(data.vip_time);
  // A start time in the future also ends VIP. This check only clears the flag and never sets it.
  if (since > kVipPeriodSeconds || since < 0) data.bactive_vip = false;
}

AchvState& RecordUserdata::GetAchv(std::string_view name) {
  return data.achv[std::string(name)];
}

void RecordUserdata::AddAchvCount(std::string_view name, double count) {
  const AchvRow* row = FindAchv(name);
  if (row == nullptr) {
    game_.host.log.Print("AddAchvCount: no achievement " + std::string(name));
    return;
  }
  AchvState& state = GetAchv(name);
  // Progress stops at the condition: 9 plus 3 towards 10 gives 10.
  state.step = std::min(state.step + count, row->m_condition);
}

bool RecordUserdata::IsCanAchv() {
  for (const AchvRow& row : exl_achv_data) {
    AchvState& state = GetAchv(row.m_text);
    const std::size_t flag = static_cast<std::size_t>(row.m_index - 1);
    // More than a query: a flag set in the profile marks the achievement as complete and already
    // collected, so it is not offered again. Flags beyond the end of the profile's list are
    // skipped.
    if (flag < data.userinfo.archv.size() && data.userinfo.archv[flag].value_or(false)) {
      state.step = row.m_condition;
      state.bget = true;
    }
    if (state.step >= row.m_condition && !state.bget) return true;
  }
  return false;
}

bool RecordUserdata::IsCanLogin() {
  // Owning cue_125 turns the login reward off, whatever breward says.
  if (IsUnlockCue("cue_125")) return false;
  return data.login.breward;
}

void RecordUserdata::AddDailyTask(std::string_view name, double count) {
  data.dailyTask[std::string(name)] += count;
}

double RecordUserdata::GetDailyTaskCount(std::string_view name) {
  return data.dailyTask[std::string(name)];
}

bool RecordUserdata::IsTaskFinish(std::string_view name) {
  const DailyRow* row = FindDaily(name);
  // A name without a table row never counts as finished.
  return row != nullptr && GetDailyTaskCount(name) >= row->target;
}

void RecordUserdata::SetTaskRewardsTaken(std::string_view name) {
  data.dailyTaskState[std::string(name)] = true;
}

bool RecordUserdata::GetTaskState(std::string_view name) {
  return data.dailyTaskState[std::string(name)];
}

int RecordUserdata::GetAllDailyStars() {
  return static_cast<int>(
      std::count_if(exl_daily_data.begin(), exl_daily_data.end(),
                    [&](const DailyRow& row) { return IsTaskFinish(row.name); }));
}

bool RecordUserdata::IsDailyTaskChestOpen(int chest) {
  return data.dailyTaskChestOpen["chest_" + std::to_string(chest)];
}

void RecordUserdata::ResetAllDailyCount() {
  // The stars are counted from dailyTask, so the notice has to go out before the maps are cleared.
  game_.EventNotice("daily_task_refresh", static_cast<double>(GetAllDailyStars()));
  data.dailyTask.clear();
  data.dailyTaskState.clear();
  data.dailyTaskChestOpen.clear();
  data.daily_task_time = game_.host.clock.Now();
  data.bTodayTaskRead = false;
  game_.Save();
}

void RecordUserdata::SetTutorialDone() {
  data.bTutorial = true;
  game_.Save();
}

void RecordUserdata::Rate() {
  game_.host.phone.Request(platform::SystemEvent::SE_RATE);
  // The rating request goes out on each call, but the crystals are paid once, guarded by brate.
  if (data.brate) return;
  constexpr double kRateCrystals = 5;
  data.brate = true;
  game_.currency.AddCrystal(kRateCrystals);
  game_.Save();
}

void RecordUserdata::UpdateOption() {
  game_.host.audio.SetSoundVolume(data.sound);
  // Music is stored in tenths: 7 becomes a volume of 0.7.
  game_.host.audio.SetMusicVolume(data.music * 0.1);
  constexpr int kFreeHeads[] = {9, 10};
  for (int head : kFreeHeads) UnlockHead(head);
  // The head in use is unlocked too, so the record never shows a worn head as locked after this
  // call.
  UnlockHead(data.userinfo.head);
  // This time is the start from which GiftPackCanPop measures its cycles; it is set once and then
  // left, or the cycles would restart.
  if (!data.gift_save_time.IsSet()) data.gift_save_time = game_.host.clock.Now();
  // The level is added to the first graphics event, so the three events must have consecutive
  // values. The clamp keeps the sum among them: a stored 5 is sent as level 2.
  const int level = std::clamp(data.glaph_level, 0, 2);
  game_.host.phone.Request(static_cast<platform::SystemEvent>(
      static_cast<int>(platform::SystemEvent::SE_GRAPHICS_LEVEL_0) + level));
}

}  // namespace game
