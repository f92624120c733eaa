#pragma once
// exl_cue_data: every cue of the game, with its stats, prices and upgrade costs.

#include <array>
#include <span>
#include <string_view>

namespace game {

struct CueRow {
  std::string_view name;  // the row's key, "cue_" followed by a number
  int index = 0;          // unique from 1; the number the server stores
  int order = 0;          // 1 to 55: the quality order from which computer opponents draw
  int rank = 1;           // 1 to 5
  int frag = 0;           // fragments that make the cue
  std::string_view icon;  // image symbol
  std::string_view file;  // object template of the cue's model
  bool shop = false;      // offered in the shop's general list
  std::string_view ui_name;
  double force_before = 0, force_bonus = 0, aim_before = 0, aim_bonus = 0;  // read by nothing
  // Each stat runs from its start value to its _max; the effective value is a fifth of the way.
  double force = 0, force_max = 0;  // strike force
  double aim = 0, aim_max = 0;      // aiming aid; the guide distance is 100 x aim
  double angle = 0, angle_max = 0;  // second aiming value
  double spin = 0, spin_max = 0;    // spin factor
  double time = 0, time_max = 0;    // turn clock, seconds
  int price_coin = 0, price_crystal = 0, price_trophy = 0;
  int trial_time_day = 0;       // days a rental lasts; 0: not rentable
  int trial_price_crystal = 0;  // rental price; 0: not in the rental list
  // Entry k is the cost of the step from level k - 1 to level k.
  std::array<int, 5> upgradeItems{}, upgradePriceCash{}, upgradePriceCoin{}, upgradeExp{};
  int energy = 200;  // full energy
  int repair = 200;  // coin price of a full repair
};

// In `index` order.
extern const std::span<const CueRow> exl_cue_data;

// The row with that key, or nullptr.
const CueRow* FindCue(std::string_view name);

}  // namespace game
