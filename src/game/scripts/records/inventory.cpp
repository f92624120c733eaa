/*
 * Counts chests, items, cue fragments and limited packs in the player record, draws a chest's
 * contents and decides whether a gift pack may pop up. GetChestInfo only draws: it adds nothing to
 * the counts, so granting is up to the caller. AddCueChip turns enough fragments into an owned cue
 * through UnlockCue.
 */
#include <cmath>
#include <vector>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/game.h"
#include "game/scripts/records/record_userdata.h"
#include "game/scripts/tables/chest_table.h"
#include "game/scripts/tables/economy_tables.h"

namespace game {

void RecordUserdata::AddChestCount(std::string_view name, double count) {
  data.chest[std::string(name)] += count;
}

double RecordUserdata::GetChestCount(std::string_view name) {
  return data.chest[std::string(name)];
}

void RecordUserdata::AddItemCount(std::string_view name, double count) {
  data.itemData[std::string(name)] += count;
}

double RecordUserdata::GetItemCount(std::string_view name) {
  return data.itemData[std::string(name)];
}

void RecordUserdata::AddCueChip(std::string_view name, double count) {
  double& chips = data.cue_chips[std::string(name)];
  // Making the cue does not spend the fragments: with 10 needed, 8 plus 3 unlocks it and leaves 11
  // counted.
  chips += count;
  // A cue made once stays made; later fragments only count.
  if (chips < GetCueMakeCount(name) || IsUnlockCue(name)) return;
  UnlockCue(name);
  game_.ui.OpenDialog("info_getcue", std::string(name));
  AddDailyTask("daily_task_buy_cue", 1);
}

double RecordUserdata::GetCueChipCount(std::string_view name) {
  return data.cue_chips[std::string(name)];
}

int RecordUserdata::GetCueMakeCount(std::string_view name) const {
  const CueRow* row = FindCue(name);
  return row == nullptr ? 0 : row->frag;
}

void RecordUserdata::AddLimitPackCount(std::string_view name) {
  data.limit_pack[std::string(name)] += 1;
}

double RecordUserdata::GetLimitPackCount(std::string_view name) {
  return data.limit_pack[std::string(name)];
}

ChestContents RecordUserdata::GetChestInfo(std::string_view chest) {
  ChestContents contents;
  const ChestRow* row = FindChest(chest);
  if (row == nullptr) {
    game_.host.log.Print("GetChestInfo: no chest " + std::string(chest));
    return contents;
  }
  platform::Random& random = game_.host.random;
  contents.rank = row->rank;
  // The draw gives a place from 1, hence the minus 1, or nothing, which leaves the default coins.
  if (auto place = RandomIndexFromRateList(random, row->coinRate)) {
    contents.coins = row->coinCount[static_cast<std::size_t>(*place - 1)];
  }
  // A chest without item names gives no item. One drawn place picks both the name and its count,
  // so the lists must run in step.
  if (!row->itemName.empty()) {
    if (auto place = RandomIndexFromRateList(random, row->itemRate)) {
      const auto i = static_cast<std::size_t>(*place - 1);
      contents.item =
          ChestContents::Piece{std::string(row->itemName[i]), double(row->itemCount[i])};
    }
  }
  // Cues the player owns give no fragments; ownership only grows, so this is the chest's list
  // for the rest of the run.
  std::vector<std::string_view> chips;
  // Rates are filtered together with the names, so a drawn place fits both. If the second of three
  // cues is owned, place 2 means the third.
  std::vector<double> rates;
  for (std::size_t i = 0; i < row->chipName.size(); ++i) {
    if (IsUnlockCue(row->chipName[i])) continue;
    chips.push_back(row->chipName[i]);
    rates.push_back(row->chipRate[i]);
  }
  // With every listed cue owned, no fragment is drawn.
  if (!chips.empty()) {
    if (auto place = RandomIndexFromRateList(random, rates)) {
      contents.chip =
          ChestContents::Piece{std::string(chips[static_cast<std::size_t>(*place - 1)]), 1};
    }
  }
  return contents;
}

bool RecordUserdata::GiftPackCanPop(int place) {
  const auto packs = PriceRow(game_.channel.m_iap_index).car_pack;
  if (place < 1 || place > static_cast<int>(packs.size())) return false;
  const GiftPack& pack = packs[static_cast<std::size_t>(place - 1)];
  // The test of time_round_h also keeps the cycle below from being a division by zero.
  if (!pack.id || !data.gift_save_time.IsSet() || pack.time_round_h <= 0) return false;
  const double cycle = pack.time_round_h * 3600;
  const double since = game_.host.clock.SecondsSince(data.gift_save_time);
  // Time within the current cycle; floor keeps it from going negative even if the clock was set
  // back. With a 24 hour round, 30 hours after the start is 6 hours in, which passes a window from
  // hour 5 to hour 8.
  const double into_cycle = since - cycle * std::floor(since / cycle);
  if (into_cycle < pack.time_delay_h * 3600 || into_cycle > pack.time_last_h * 3600) return false;
  switch (pack.packType) {
    case 1:
    case 2:
      // Pack types 1 and 2 carry a cue, so they stop showing once it is owned.
      return !IsUnlockCue(pack.car_name);
    case 3:
      // The count is kept by place, such as "pack2" for place 2, so reordering the packs would
      // shift the counts.
      return GetLimitPackCount("pack" + std::to_string(place)) < pack.limit;
    default:
      return false;
  }
}

}  // namespace game
