/*
 * Turns rows of the cue table into what the game asks about a cue: stats, upgrade costs, energy
 * share and repair price. Lookups by name go through FindCue, and an unknown name yields a neutral
 * answer instead of failing. Level, energy, ownership and the current cue are read from the player
 * record at the moment of the call, so results follow the record. Only the index-to-name map is
 * state filled here, and Init must run before GetNameByIndex can find anything.
 */
#include "game/scripts/data_cue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/game.h"

namespace game {
namespace {

struct StatColumns {
  double start;
  double end;
};

StatColumns Columns(const CueRow& row, CueStat stat) {
  switch (stat) {
    case CueStat::force:
      return {row.force, row.force_max};
    case CueStat::aim:
      return {row.aim, row.aim_max};
    case CueStat::spin:
      return {row.spin, row.spin_max};
    case CueStat::time:
      return {row.time, row.time_max};
    case CueStat::angle:
      return {row.angle, row.angle_max};
  }
  return {0, 0};
}

// Hands back a reference into the row, so the result must not outlive that row.
const std::array<int, 5>& List(const CueRow& row, CueUpgrade list) {
  switch (list) {
    case CueUpgrade::upgradeItems:
      return row.upgradeItems;
    case CueUpgrade::upgradePriceCash:
      return row.upgradePriceCash;
    case CueUpgrade::upgradePriceCoin:
      return row.upgradePriceCoin;
    case CueUpgrade::upgradeExp:
      return row.upgradeExp;
  }
  return row.upgradeExp;
}

constexpr double kRepairOfferedBelow = 0.8;  // energy share above which no repair is offered

}  // namespace

double WornOutFactor(int rank) {
  switch (rank) {
    case 1:
      return 0.9;
    case 2:
      return 0.85;
    case 3:
      return 0.75;
    // Rank 4 and up lands here, and so does a rank of 0 or less.
    default:
      return 0.7;
  }
}

void DataCue::Init() {
  for (const CueRow& row : exl_cue_data) nameList[row.index] = std::string(row.name);
}

const CueRow* DataCue::GetCueDataByName(std::string_view name) const {
  return FindCue(name);
}

double DataCue::GetCueDataByName(std::string_view name, CueStat stat) {
  const CueRow* row = FindCue(name);
  if (row == nullptr) return 0;
  const auto [start, end] = Columns(*row, stat);
  // With start 10 and end 20 this gives 12; a spent rank 3 cue then drops to 12 * 0.75 = 9.
  double value = start + (end - start) / 5;
  RecordUserdata& record = game_.record_userdata;
  if (record.IsUnlockCue(name) && record.GetCueEnergy(name) <= 0) {
    value *= WornOutFactor(row->rank);
  }
  return value;
}

int DataCue::GetCueDataByName(std::string_view name, CueUpgrade list, std::optional<int> lv) {
  const CueRow* row = FindCue(name);
  if (row == nullptr) return 0;
  const int level = lv.value_or(game_.record_userdata.GetCueLevel(name));
  const auto& entries = List(*row, list);
  // Levels 0 to 4 pick their own entry; a negative level reads the first and level 5 or more the
  // last, so the index stays inside the five entries.
  const int entry = std::clamp(level, 0, static_cast<int>(entries.size()) - 1);
  return entries[static_cast<std::size_t>(entry)];
}

int DataCue::GetIndexByName(std::string_view name) const {
  const CueRow* row = FindCue(name);
  return row == nullptr ? 0 : row->index;
}

// The view points into nameList, so it is good only while that entry stays unchanged.
std::string_view DataCue::GetNameByIndex(int index) const {
  const auto it = nameList.find(index);
  return it == nameList.end() ? std::string_view{} : std::string_view(it->second);
}

const CueRow* DataCue::GetCurCueData() const {
  return FindCue(game_.record_userdata.CurrentCue());
}

double DataCue::GetCurCueData(CueStat stat) {
  return GetCueDataByName(game_.record_userdata.CurrentCue(), stat);
}

std::string DataCue::GetRandCueNameByAILv(int lv) {
  // Levels outside the table use its nearest end: 0 draws as level 1 and 12 as level 11.
  const int level = std::clamp(lv, 1, static_cast<int>(CueIndexByAILevel.size()));
  const OrderRange range = CueIndexByAILevel[static_cast<std::size_t>(level - 1)];
  const int order = RandomInt(game_.host.random, range.low, range.high);
  for (const CueRow& row : exl_cue_data) {
    if (row.order == order) return std::string(row.name);
  }
  return "cue_2";
}

double DataCue::GetBarRate(double value, int bar) {
  if (bar < 1 || bar > static_cast<int>(CUE_DATA_MIN.size())) return 0;
  const double empty = CUE_DATA_MIN[static_cast<std::size_t>(bar - 1)];
  const double full = CUE_DATA_MAX[static_cast<std::size_t>(bar - 1)];
  // Either direction of scale works, since a bar may have its empty end above its full end. On bar
  // 4, from 23 to 45, a value of 34 gives 11 / 22 = 0.5.
  if (empty < full) {
    if (value <= empty) return 0;
    if (value >= full) return 1;
  } else {
    if (value >= empty) return 0;
    if (value <= full) return 1;
  }
  return (value - empty) / (full - empty);
}

bool DataCue::IfCueEnergyLimited(std::string_view name) {
  return game_.record_userdata.IsUnlockCue(name);
}

double DataCue::GetEnergyRate(std::string_view name) {
  const CueRow* row = FindCue(name);
  // A cue without an energy capacity counts as full, which also keeps GetRepairPrize from dividing
  // by zero.
  if (row == nullptr || row->energy <= 0) return 1;
  return game_.record_userdata.GetCueEnergy(name) / row->energy;
}

int DataCue::GetRepairPrize(std::string_view name) {
  const CueRow* row = FindCue(name);
  if (row == nullptr) return 0;
  if (GetEnergyRate(name) > kRepairOfferedBelow) return 0;
  // In tens of coins, from the energy missing; the small slack keeps a whole number whole.
  const double missing = row->energy - game_.record_userdata.GetCueEnergy(name);
  // With repair 205, energy 100 and 30 left, 70 is missing: 205 * 70 / 1000 = 14.35 tens, rounded
  // up to 15, so 150 coins.
  const double tens = row->repair * missing / (row->energy * 10.0);
  return static_cast<int>(std::ceil(tens - 1e-9)) * 10;
}

}  // namespace game
