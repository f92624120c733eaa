/*
 * Keeps the two balances and turns store events into grants. BuyIap only asks the store; the grant
 * comes when OnPurchased runs with the product id, which it looks up in the price row chosen by
 * the channel. Grants go to the balances here and to the shared user record, affected pages are
 * redrawn, and the game is saved once at the end.
 */
#include "game/scripts/currency.h"

#include <cmath>

#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/economy_tables.h"

namespace game {
namespace {

constexpr int kUnlistedProduct = 0;
constexpr double kUnlistedProductCoins = 1888;
constexpr int kBoxCoins = 1;
constexpr int kBoxCrystals = 2;

}  // namespace

long long Currency::GetCash() const {
  // The fraction stays in m_cash: 99.7 is shown as 99, while PayCash(99.5) still succeeds.
  return static_cast<long long>(std::floor(m_cash));
}
long long Currency::GetCrystal() const {
  return static_cast<long long>(std::floor(m_crystal));
}

void Currency::AddCash(double amount, bool show_box) {
  m_cash += amount;
  if (!show_box) return;
  game_.audio.PlaySound("chip");
  game_.ui.OpenDialog("getbox", static_cast<double>(kBoxCoins), amount);
}

void Currency::AddCrystal(double amount, bool show_box) {
  m_crystal += amount;
  if (!show_box) return;
  game_.audio.PlaySound("chip");
  game_.ui.OpenDialog("getbox", static_cast<double>(kBoxCrystals), amount);
}

bool Currency::PayCash(double amount) {
  // Paying the exact balance is allowed and leaves 0.
  if (amount > m_cash) return false;
  m_cash -= amount;
  return true;
}

bool Currency::PayCrystal(double amount) {
  if (amount > m_crystal) return false;
  m_crystal -= amount;
  return true;
}

bool Currency::PayTrophy(double count) {
  // A reference into the user record, so the subtraction changes the stored count itself.
  double& trophy = game_.record_userdata.data.userinfo.trophy;
  if (count <= trophy) {
    trophy -= count;
    return true;
  }
  game_.ui.OpenDialog("info");
  if (platform::Page* page = game_.ui.GetPage("info")) {
    if (auto* info = dynamic_cast<InfoBox*>(&page->Script())) {
      info->SetText("gd_lack_trophy", "gd_go_to_arena", "tips_inf4");
    }
  }
  return false;
}

void Currency::BuyIap(int id) {
  game_.EventNotice("click_iap", static_cast<double>(id));
  game_.host.store.RequestPurchase(id);
}

void Currency::OnPurchased(int id) {
  game_.audio.PlaySound("buy_crystal");
  game_.EventNotice("iap", static_cast<double>(id));
  if (id == kUnlistedProduct) AddCash(kUnlistedProductCoins, true);

  RecordUserdata& record = game_.record_userdata;
  const PriceData& row = PriceRow(game_.channel.m_iap_index);
  for (const IapOffer& offer : row.iap_crystal) {
    // The search goes on after a match, here and in the loops below, so an id must appear once in
    // the whole row to be granted once.
    if (offer.id != id) continue;
    AddCrystal(offer.count, true);
    game_.EventNotice("buy_cash", offer.count);
    record.AddUserInfoCount("vipexp", offer.vipexp);
  }
  for (const GoldEntry& entry : row.iap2_gold) {
    // The gold list mixes kinds of entry; get_if gives null for those that are not an IapOffer,
    // and they are passed over.
    const auto* offer = std::get_if<IapOffer>(&entry);
    if (offer == nullptr || offer->id != id) continue;
    AddCash(offer->count, true);
    game_.EventNotice("buy_coin", offer->count);
    record.AddUserInfoCount("vipexp", offer->vipexp);
  }
  for (std::size_t i = 0; i < row.car_pack.size(); ++i) {
    const GiftPack& pack = row.car_pack[i];
    if (pack.id != id) continue;
    const std::string cue(pack.car_name);
    switch (pack.packType) {
      case 1:
        // Type 1 depends on the order of the items: items[0] holds the crystals and items[1] the
        // coins.
        AddCrystal(pack.items[0].amount, true);
        AddCash(pack.items[1].amount, true);
        record.UnlockCue(cue);
        record.AddDailyTask("daily_task_buy_cue", 1);
        record.data.userinfo.cue = cue;
        break;
      case 2:
        record.UnlockCue(cue);
        record.AddDailyTask("daily_task_buy_cue", 1);
        record.UnlockHead(pack.icon_num);
        record.data.userinfo.cue = cue;
        break;
      case 3:
        AddCash(pack.coin, true);
        AddCrystal(pack.cash, true);
        // Counters are numbered from 1, so the pack at index 0 counts under "pack1"; reordering
        // car_pack would attach old counts to other packs.
        record.AddLimitPackCount("pack" + std::to_string(i + 1));
        break;
      default:
        break;
    }
    record.AddUserInfoCount("vipexp", pack.vipexp);
    Redraw("giftshop");
    Redraw("gamemodel");
  }
  if (row.spin.id == id) {
    if (platform::Page* page = game_.ui.GetPage("minigames")) {
      if (auto* wheel = dynamic_cast<PrizeWheel*>(&page->Script())) wheel->StartSpin1();
    }
    record.AddUserInfoCount("vipexp", row.spin.vipexp);
  }
  if (row.coins_packs.id == id) {
    AddCash(row.coins_packs.count, true);
    record.AddUserInfoCount("vipexp", row.coins_packs.vipexp);
    record.data.bbuyjetonpack = true;
  }
  // These steps are shared by all product lists, so they stand outside the branches. Save comes
  // last so that it covers every change above.
  record.data.vip_time = game_.host.clock.Now();
  record.data.bactive_vip = true;
  Redraw("vipbox");
  record.data.buyiapcount += 1;
  game_.Save();
}

void Currency::OnRestored(int id) {
  RecordUserdata& record = game_.record_userdata;
  for (const GiftPack& pack : PriceRow(game_.channel.m_iap_index).car_pack) {
    if (pack.id != id) continue;
    // Only cues and heads are given again. Coins and crystals are left out, or each restore would
    // pay them once more; a type 3 pack therefore restores nothing.
    if (pack.packType == 1 || pack.packType == 2) {
      const std::string cue(pack.car_name);
      record.UnlockCue(cue);
      if (pack.packType == 2) record.UnlockHead(pack.icon_num);
      record.data.userinfo.cue = cue;
    }
    Redraw("giftshop");
  }
}

void Currency::Redraw(const char* page_name) {
  platform::Page* page = game_.ui.GetPage(page_name);
  if (page == nullptr) return;
  // A page whose script is not Redrawable is skipped, just like a missing page.
  if (auto* page_script = dynamic_cast<Redrawable*>(&page->Script())) page_script->UpdateInfo();
}

}  // namespace game
