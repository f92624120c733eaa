/*
 * Shows one gift pack and its running countdown, and starts its purchase. SetData chooses the pack
 * without drawing, so UpdateInfo has to follow it; that call fills the body that fits the pack
 * type. From then on Update refreshes only the countdown, which is worked out from the saved start
 * of the gift clock. A click on the buy button goes to the currency service and is then passed on
 * to the gift shop page.
 */
#include "game/ui/pages/gift_pack.h"

#include <algorithm>
#include <cmath>

#include "game/scripts/data_cue.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/cue_table.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/ui/pages/gift_shop.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_kit.h"

namespace game {
namespace {

constexpr std::string_view kGiftShopPage = "giftshop";
constexpr double kHour = 3600;  // seconds
// A money pack shows what the same goods came to before: half the coins and crystals, a third
// of the VIP points.
constexpr double kFormerMoneyShare = 2;
constexpr double kFormerVipShare = 3;

enum PackKind : int { CUE_AND_MONEY = 1, CUE_AND_HEAD = 2, LIMITED_MONEY = 3 };

}  // namespace

double PackSecondsLeft(const GiftPack& pack, double since) {
  const double round = pack.time_round_h * kHour;
  const double last = pack.time_last_h * kHour;
  // Guards the division below; a pack without a round has no time left.
  if (round <= 0) return 0;
  // floor rounds towards minus infinity, so the result lies within the round for negative times
  // too. With a 24 h round and a 6 h window, 26 h after the start is 2 h into the round and leaves
  // 4 h (14400 s); one hour before the start counts as 23 h into a round and leaves 0.
  const double into_round = since - round * std::floor(since / round);
  return last - std::min(into_round, last);
}

PackPanel::PackPanel(Game& game) : game_(game) {
  Bind("btn_buy_gift", &PackPanel::Event_BuyGift);
}

platform::Control* PackPanel::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

int PackPanel::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  return 1;
}

int PackPanel::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// m_place and m_data change together: a place outside the list gives 0 and null, which the other
// methods take as no pack.
void PackPanel::SetData(int place) {
  const auto packs = PriceRow(game_.channel.m_iap_index).car_pack;
  const bool listed = place >= 1 && place <= static_cast<int>(packs.size());
  m_place = listed ? place : 0;
  m_data = listed ? &packs[static_cast<std::size_t>(place - 1)] : nullptr;
}

void PackPanel::UpdateInfo() {
  if (page_ == nullptr) return;
  for (const char* window : {"packType1", "packType2"}) {
    if (platform::Control* content = Find(window)) content->SetScrollPosition({0, 0});
  }
  Show(Find("jjbg_7"), !game_.channel.m_bcheck);
  if (m_data == nullptr) {
    Show(Find("packType1"), false);
    Show(Find("packType2"), false);
    return;
  }
  const GiftPack& pack = *m_data;
  ShowSymbol(Find("public_pack_bg"), pack.graph);
  ShowTextId(Find("title"), pack.title);
  if (platform::Control* vip = Find("dt_gift_vipexp"))
    vip->SetText("+" + std::to_string(pack.vipexp));
  ShowTextId(Find("gift_price"), pack.price);
  Show(Find("st_gift_limit"), pack.limit > 0);

  // Both bodies are switched on every draw because the panel is reused for different packs; a type
  // outside the three leaves both hidden.
  const bool cue_pack = pack.packType == CUE_AND_MONEY || pack.packType == CUE_AND_HEAD;
  Show(Find("packType1"), cue_pack);
  Show(Find("packType2"), pack.packType == LIMITED_MONEY);
  if (cue_pack) ShowCuePack(pack);
  if (pack.packType == LIMITED_MONEY) ShowMoneyPack(pack);
  // Forgetting the last text makes ShowTimeLeft write the countdown again even if the new pack has
  // the same time left.
  m_shown_time.clear();
  ShowTimeLeft();
}

void PackPanel::ShowCuePack(const GiftPack& pack) {
  Show(Find("winpacktype1"), pack.packType == CUE_AND_MONEY);
  Show(Find("winpacktype2"), pack.packType == CUE_AND_HEAD);
  // The pack names its cue by text, so the lookup can fail; the cue's controls are then left alone
  // while the rest of the body is still filled.
  if (const CueRow* row = game_.data_cue.GetCueDataByName(pack.car_name)) {
    ShowSymbol(Find("cue_icon"), row->icon);
    ShowTextId(Find("cuename_gift"), row->ui_name);
    ShowCueGrade(Find("cue_rank1"), Find("cue_rank2"), row->rank);
    // The review build shows no grade at all.
    if (game_.channel.m_bcheck) {
      Show(Find("cue_rank1"), false);
      Show(Find("cue_rank2"), false);
    } else {
      Show(Find("cue_rank1"), true);
    }
    ShowCueStats(page_->Root(), *row, "win_anilinepack", "");
  }
  // The two figures are read in crossed order: the jetons are item 1 and the cash is item 0. A
  // pack of this type therefore needs at least two items.
  if (pack.packType == CUE_AND_MONEY) {
    ShowFigure(Find("jeton_count"), pack.items[1].amount);
    ShowFigure(Find("cash_count"), pack.items[0].amount);
  } else {
    ShowSymbol(Find("pack_headicon"), RecordUserdata::GetHeadIconByIndex(pack.icon_num));
    for (const char* doubled : {"jeton_muti", "cash_muti"}) {
      if (platform::Control* control = Find(doubled)) control->SetText("X2");
    }
  }
}

void PackPanel::ShowMoneyPack(const GiftPack& pack) {
  // Former amounts are derived and rounded down: 1500 coins show 750 as the old figure, and 100
  // VIP points show 33.
  ShowFigure(Find("jeton_count_old"), std::floor(pack.coin / kFormerMoneyShare));
  ShowFigure(Find("jeton_count_pack"), pack.coin);
  ShowFigure(Find("cash_count_old"), std::floor(pack.cash / kFormerMoneyShare));
  ShowFigure(Find("cash_count_pack"), pack.cash);
  ShowFigure(Find("vipexp_old"), std::floor(pack.vipexp / kFormerVipShare));
  ShowFigure(Find("vipexp_now"), pack.vipexp);
}

void PackPanel::ShowTimeLeft() {
  if (m_data == nullptr) return;
  const TimeRecord& start = game_.record_userdata.data.gift_save_time;
  // Until the gift clock has been started the elapsed time counts as 0, which shows the full
  // window for a pack with a round.
  const double since = start.IsSet() ? game_.host.clock.SecondsSince(start) : 0;
  std::string text = CountdownText(game_.host.ui, PackSecondsLeft(*m_data, since));
  // This runs on every update, so the control is written only when the visible text changes.
  if (text == m_shown_time) return;
  m_shown_time = std::move(text);
  if (platform::Control* time = Find("dt_gift_time")) time->SetText(m_shown_time);
}

void PackPanel::Update(double) {
  ShowTimeLeft();
}

int PackPanel::Event_BuyGift(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  // A pack without an id cannot be bought, so the click ends here.
  if (!IsClick(message) || m_data == nullptr || !m_data->id) return 1;
  game_.currency.BuyIap(*m_data->id);
  if (platform::Page* shop = game_.ui.GetPage(kGiftShopPage)) {
    // The shop handler tests for a click itself, so it is given that message; it decides by its
    // mode whether to close.
    if (auto* page = dynamic_cast<GiftShopPage*>(&shop->Script()))
      page->Event_BuyGift("BN_CLICK", {}, {});
  }
  return 1;
}

}  // namespace game
