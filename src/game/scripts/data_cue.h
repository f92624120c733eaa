#pragma once
// The cue and item accessors: rows of the cue and item tables with the rules that turn a row into
// what a player's cue does now.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/scripts/tables/cue_table.h"
#include "game/scripts/tables/item_table.h"

namespace game {

class Game;

// The five stats of a cue.
enum class CueStat { force, aim, spin, time, angle };

// The four upgrade lists of a cue; entry k is the step from level k - 1 to level k.
enum class CueUpgrade { upgradeItems, upgradePriceCash, upgradePriceCoin, upgradeExp };

// The stat bars of the pages, in this order, with their empty and full ends.
inline constexpr std::array<CueStat, 4> PropertyBar{CueStat::force, CueStat::aim, CueStat::spin,
                                                    CueStat::time};
inline constexpr std::array<double, 4> CUE_DATA_MIN{840000, 0.138, 0.078, 23};
inline constexpr std::array<double, 4> CUE_DATA_MAX{2000000, 0.75, 0.32, 45};

// AI level 1 to 11 to the range of `order` from which its cue is drawn.
struct OrderRange {
  int low = 0;
  int high = 0;
};
inline constexpr std::array<OrderRange, 11> CueIndexByAILevel{{{1, 5},
                                                               {5, 10},
                                                               {5, 15},
                                                               {10, 20},
                                                               {10, 25},
                                                               {10, 30},
                                                               {20, 35},
                                                               {20, 40},
                                                               {20, 45},
                                                               {25, 55},
                                                               {40, 55}}};

// The stat factor of an owned cue with no energy left, by rank.
double WornOutFactor(int rank);

// The hit offset, in ball radii, of a spin point (-1 to 1 of the spin picker's half size) with a
// cue of that spin stat: the finest cues reach past the edge the table allows, the plainest a
// third of a radius.
inline constexpr double kSpinRadiiPerStat = 3.5;
inline double HitOffsetOf(double spin_point, double spin_stat) {
  return spin_point * spin_stat * kSpinRadiiPerStat;
}

class DataCue {
 public:
  explicit DataCue(Game& game) : game_(game) {}

  // Once at start-up: numbers the cue names by index.
  void Init();

  // The whole row; nullptr for a name the table lacks.
  const CueRow* GetCueDataByName(std::string_view name = "cue_1") const;
  // A stat's effective value: a fifth of the way from start to end at every level, times the
  // worn-out factor when the player owns the cue and its energy is spent. 0 for an unknown cue.
  double GetCueDataByName(std::string_view name, CueStat stat);
  // Entry lv + 1 of an upgrade list, the last one past the end; lv defaults to the cue's level.
  int GetCueDataByName(std::string_view name, CueUpgrade list, std::optional<int> lv = {});

  int GetIndexByName(std::string_view name) const;
  std::string_view GetNameByIndex(int index) const;

  // The same for the cue the player plays (the rented cue first).
  const CueRow* GetCurCueData() const;
  double GetCurCueData(CueStat stat);

  void SetCurCueIndex(int index) { curCueIndex = index; }

  // A cue of an order drawn from the AI level's range; "cue_2" when no cue has that order.
  std::string GetRandCueNameByAILv(int lv);

  // The fill of stat bar 1 to 4 for a value, from 0 to 1.
  static double GetBarRate(double value, int bar);

  bool IfCueEnergyLimited(std::string_view name);
  double GetEnergyRate(std::string_view name);
  // Coins for a full repair, a multiple of 10; 0 above 80 % energy.
  int GetRepairPrize(std::string_view name);

  std::map<int, std::string> nameList;
  int curCueIndex = 1;

 private:
  Game& game_;
};

class DataItem {
 public:
  const ItemRow* GetItemDataByName(std::string_view name) const { return FindItem(name); }
};

}  // namespace game
