/*
 * Sorts cue rows into the shop's lists, prices them and carries out what a card's button asks for.
 * BuyCue is the entry: it equips an owned cue, hands a rental to Rent, or takes the payment and
 * passes the row to GrantBoughtCue. The successful paths end in EquipCue or UseRentedCue, which
 * write the cue into the user record, tell a running match through TellMatch and save. Payment
 * comes before any unlock or rental, so a failed one returns with the record's cues as they were.
 */
#include "game/scripts/economy/shop_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/peer_commands.h"
#include "game/scripts/records/record_userdata.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

constexpr double kFullPrice = 1;
constexpr double kPeerNoNumber = -1;

bool IsTrophyCue(const CueRow& row) {
  return row.price_trophy > 0;
}
bool IsRentable(const CueRow& row) {
  return row.trial_time_day > 0;
}

// List numbers start at 1 and array entries at 0, so CUELIST_MINE, which is 4, lands in entry 3.
void AddTo(CueLists& lists, CueList list, const CueRow& row) {
  lists[static_cast<std::size_t>(list - 1)].push_back(&row);
}

// The match takes a cue change only while its HUD is up, so equipping between matches leaves
// the match manager alone.
void TellMatch(Game& game, const std::string& cue) {
  if (!game.ui.IsOpen("game")) return;
  GameMgr& mgr = game.game_mgr;
  mgr.SendPeerCommand(kCmdChangeCue, kPeerNoNumber, cue);
  // Entry 0 of the player list stands for the player at this device; the empty check must come
  // before it is read.
  const bool own_turn = mgr.m_curPlayerInfo != nullptr && !mgr.m_playerInfoList.empty() &&
                        mgr.m_curPlayerInfo->order == mgr.m_playerInfoList[0].order;
  if (own_turn) mgr.ResetCueData();
}

// The unlock comes before EquipCue so that CheckTrialCue there already finds the cue owned and can
// end its rental.
void GrantBoughtCue(Game& game, const CueRow& row) {
  RecordUserdata& record = game.record_userdata;
  record.UnlockCue(row.name);
  record.AddDailyTask("daily_task_buy_cue", 1);
  game.Save();
  EquipCue(game, row);
}

CueButtonResult Rent(Game& game, const CueRow& row) {
  RecordUserdata& record = game.record_userdata;
  CueButtonResult result = CueButtonResult::usedRented;
  if (!record.IsTrial(row.name)) {
    // A cue already on a rental skips this charge, and a failed payment leaves before Trial is
    // called.
    if (!game.currency.PayCrystal(RentalPrice(record, row).paid)) {
      return CueButtonResult::lackCrystals;
    }
    record.Trial(row.name, row.trial_time_day);
    result = CueButtonResult::rented;
  }
  // Both paths meet here, and the save inside UseRentedCue also stores a rental started just
  // above.
  UseRentedCue(game, row);
  return result;
}

}  // namespace

CueLists BuildCueLists(RecordUserdata& record, std::span<const CueRow> rows) {
  CueLists lists;
  for (const CueRow& row : rows) {
    const bool owned = record.IsUnlockCue(row.name);
    const bool rented = record.IsTrial(row.name);
    if (owned || rented) {
      AddTo(lists, CUELIST_MINE, row);
      // A rented cue stays on sale so that it can still be bought outright; a cue that is owned
      // and not rented shows up only among the player's own.
      if (rented) AddTo(lists, CUELIST_SALE, row);
      continue;
    }
    // Tested before the rental days, so a trophy cue that also has trial days is not offered for
    // rent.
    if (IsTrophyCue(row)) {
      AddTo(lists, CUELIST_TROPHY, row);
      continue;
    }
    if (IsRentable(row)) {
      AddTo(lists, CUELIST_SALE, row);
      // A cue with rental days but a crystal price of 0 is listed for sale only.
      if (row.trial_price_crystal > 0) AddTo(lists, CUELIST_RENT, row);
      continue;
    }
    if (row.shop) AddTo(lists, CUELIST_SALE, row);
  }
  for (auto& list : lists) {
    // Rows with the same index keep their order from the table.
    std::stable_sort(list.begin(), list.end(),
                     [](const CueRow* a, const CueRow* b) { return a->index < b->index; });
  }
  return lists;
}

double ShopOff(const RecordUserdata& record) {
  if (!record.IsActiveVip()) return 0;
  const auto level = static_cast<std::size_t>(record.GetVipLv());
  // A level past the end of the table takes the last row: with five rows, level 9 reads entry 4.
  return exl_vip_data[std::min(level, exl_vip_data.size() - 1)].shopOff;
}

int ShopPrice(const RecordUserdata& record, double price) {
  // With a shopOff of 0.1, a price of 99 becomes 89.1 and is charged as 90.
  return static_cast<int>(std::ceil(price * (kFullPrice - ShopOff(record))));
}

CuePrice PurchasePrice(const RecordUserdata& record, const CueRow& row) {
  if (IsTrophyCue(row)) return {CueCurrency::trophy, row.price_trophy, row.price_trophy};
  if (row.price_coin > 0) {
    return {CueCurrency::coin, row.price_coin, ShopPrice(record, row.price_coin)};
  }
  // A row with neither a trophy nor a coin price ends up here, even when its crystal price is 0.
  return {CueCurrency::crystal, row.price_crystal, ShopPrice(record, row.price_crystal)};
}

CuePrice RentalPrice(const RecordUserdata& record, const CueRow& row) {
  return {CueCurrency::crystal, row.trial_price_crystal,
          ShopPrice(record, row.trial_price_crystal)};
}

bool RentsInList(const CueRow& row, int list) {
  return !IsTrophyCue(row) && IsRentable(row) && list != CUELIST_SALE;
}

CueButtonResult BuyCue(Game& game, const CueRow& row, int list) {
  RecordUserdata& record = game.record_userdata;
  if (record.IsUnlockCue(row.name)) {
    EquipCue(game, row);
    return CueButtonResult::equipped;
  }
  // The list decides for a rentable cue: the same row is bought from the sale list and rented from
  // another one.
  if (RentsInList(row, list)) return Rent(game, row);

  const CuePrice price = PurchasePrice(record, row);
  switch (price.currency) {
    case CueCurrency::trophy:
      if (!game.currency.PayTrophy(price.paid)) return CueButtonResult::lackTrophies;
      break;
    case CueCurrency::coin:
      if (!game.currency.PayCash(price.paid)) return CueButtonResult::lackCoins;
      break;
    case CueCurrency::crystal:
      if (!game.currency.PayCrystal(price.paid)) return CueButtonResult::lackCrystals;
      break;
  }
  if (price.currency != CueCurrency::trophy) game.EventNotice("buy_cue", std::string(row.name));
  GrantBoughtCue(game, row);
  return CueButtonResult::bought;
}

void EquipCue(Game& game, const CueRow& row) {
  RecordUserdata& record = game.record_userdata;
  if (IsRentable(row)) record.CheckTrialCue();
  record.data.trial_curcue.reset();
  record.data.userinfo.cue = std::string(row.name);
  TellMatch(game, record.data.userinfo.cue);
  game.Save();
}

void UseRentedCue(Game& game, const CueRow& row) {
  RecordUserdata& record = game.record_userdata;
  record.data.trial_curcue = std::string(row.name);
  TellMatch(game, *record.data.trial_curcue);
  game.Save();
}

}  // namespace game
