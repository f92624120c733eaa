/*
 * Collects what the next upgrade of one cue takes, reading the player's record for what is held
 * and the cue table for what is asked; whether it suffices is left to the caller.
 */
#include "game/ui/pages/cue_care_upgrade.h"

#include "game/scripts/economy/shop_rules.h"
#include "game/scripts/game.h"

namespace game {

UpgradeStep NextUpgrade(Game& game, const CueRow& row) {
  RecordUserdata& record = game.record_userdata;
  DataCue& cues = game.data_cue;
  UpgradeStep step;
  step.level = record.GetCueLevel(row.name);
  step.exp = record.GetCueExp(row.name);
  step.exp_needed = cues.GetCueDataByName(row.name, CueUpgrade::upgradeExp, step.level);
  step.wood = "item_upgrade_" + std::to_string(row.rank);
  step.woods_held = record.GetItemCount(step.wood);
  step.woods_needed = cues.GetCueDataByName(row.name, CueUpgrade::upgradeItems, step.level);
  // A crystal price above zero wins: with 20 crystals listed, the coin price is not even read.
  const int crystals = cues.GetCueDataByName(row.name, CueUpgrade::upgradePriceCash, step.level);
  if (crystals > 0) {
    step.currency = UpgradeCurrency::crystal;
    step.list_price = crystals;
  } else {
    step.list_price = cues.GetCueDataByName(row.name, CueUpgrade::upgradePriceCoin, step.level);
  }
  step.paid = ShopPrice(record, step.list_price);
  return step;
}

}  // namespace game
