#pragma once
// What the next upgrade of an owned cue asks for: the experience, the upgrade woods of the cue's
// rank and the price, in crystals when the cue's row lists one for the step, else in coins, with
// the VIP shop discount.

#include <string>

#include "game/scripts/tables/cue_table.h"

namespace game {

class Game;

// The highest upgrade level.
inline constexpr int kTopCueLevel = 5;

enum class UpgradeCurrency { coin, crystal };

struct UpgradeStep {
  int level = 0;   // the cue's level now; the step leads to level + 1
  double exp = 0;  // the upgrade experience held
  int exp_needed = 0;
  std::string wood;  // the item "item_upgrade_" followed by the cue's rank
  double woods_held = 0;
  int woods_needed = 0;
  UpgradeCurrency currency = UpgradeCurrency::coin;
  int list_price = 0;
  int paid = 0;  // the list price after the discount, rounded up
};

UpgradeStep NextUpgrade(Game& game, const CueRow& row);

}  // namespace game
