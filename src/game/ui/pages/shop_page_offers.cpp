// The coin, crystal and head tabs of the shop: product rows taken through the store, coins traded
// for crystals on the spot, and the head icons bought and chosen.

#include <string>
#include <variant>

#include "game/scripts/game.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/scripts/tables/head_icon_table.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_page.h"

namespace game {
namespace {

constexpr std::string_view kProfilePage = "userinfo";
constexpr std::string_view kChosenAnimation = "ani_xuan";

// The channel's index selects the price row. Drawing and buying both come through here, so a
// card's place means the same product in each as long as that index stays put.
const PriceData& ProductRow(const Game& game) {
  return PriceRow(game.channel.m_iap_index);
}

void ShowVipPoints(platform::Control& card, std::string_view badge, std::string_view points,
                   int vipexp, bool review_build) {
  if (platform::Control* text = card.FindChild(points)) {
    text->SetText("+" + std::to_string(vipexp));
  }
  // The points text is written either way, 50 as "+50"; only the badge depends on the flag, for
  // which callers pass m_bcheck.
  Show(card.FindChild(badge), !review_build);
}

}  // namespace

void ShopPage::UpdateType2() {
  if (!coin_rows_.Bound()) return;
  const auto& rows = ProductRow(game_).iap2_gold;
  platform::Control* list = coin_rows_.List();
  for (std::size_t place = 0; place < rows.size(); ++place) {
    platform::Control& card = coin_rows_.Row(place);
    // The picture follows the position, not the product: place 0 gets "cm_lv1". Reordering the
    // table therefore changes which picture an offer has.
    ShowSymbol(card.FindChild("s_coin_icon"), "cm_lv" + std::to_string(place + 1));
    platform::Control* count = card.FindChild("st_count_coin");
    platform::Control* price = card.FindChild("st_price_coin");
    const bool exchange = std::holds_alternative<CoinExchange>(rows[place]);
    if (const auto* offer = std::get_if<IapOffer>(&rows[place])) {
      ShowFigure(count, offer->count);
      // A store price is a text id, while the price of an exchange below is a number of crystals.
      ShowTextId(price, offer->price);
      ShowVipPoints(card, "jjbg_5", "dt_coins_vp", offer->vipexp, game_.channel.m_bcheck);
    } else {
      // std::get throws if the variant holds anything else, so a third kind of row would need its
      // own branch here and in Event_BuyCash.
      const auto& trade = std::get<CoinExchange>(rows[place]);
      ShowFigure(count, trade.coins);
      ShowFigure(price, trade.crystals);
      // The badge is hidden explicitly because a reused card keeps whatever was last shown on it.
      Show(card.FindChild("jjbg_5"), false);
    }
    Show(card.FindChild("txt_coin_exchange"), exchange);
    Show(card.FindChild("ic_price_coin_cry"), exchange);
    SetButtonId(&card, static_cast<int>(place), list);
  }
  coin_rows_.ShowFirst(rows.size());
  LayOutList(list);
}

void ShopPage::UpdateType3() {
  if (!crystal_rows_.Bound()) return;
  const auto& rows = ProductRow(game_).iap_crystal;
  platform::Control* list = crystal_rows_.List();
  for (std::size_t place = 0; place < rows.size(); ++place) {
    platform::Control& card = crystal_rows_.Row(place);
    const IapOffer& offer = rows[place];
    ShowSymbol(card.FindChild("s_crystal_icon"), "cp_lv" + std::to_string(place + 1));
    ShowFigure(card.FindChild("st_count_cry"), offer.count);
    ShowTextId(card.FindChild("st_price_zj"), offer.price);
    ShowVipPoints(card, "jjbg_6", "dt_cash_vp", offer.vipexp, game_.channel.m_bcheck);
    SetButtonId(&card, static_cast<int>(place), list);
  }
  crystal_rows_.ShowFirst(rows.size());
  LayOutList(list);
}

int ShopPage::Event_BuyCash(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  const auto& rows = ProductRow(game_).iap2_gold;
  const int place = IdOf(p0);
  if (place < 0 || place >= static_cast<int>(rows.size())) return 1;
  if (const auto* offer = std::get_if<IapOffer>(&rows[static_cast<std::size_t>(place)])) {
    // No coins are added here; a store purchase just hands over the product id, unlike an
    // exchange, which is settled at once.
    game_.currency.BuyIap(offer->id);
  } else {
    Exchange(static_cast<std::size_t>(place));
  }
  return 1;
}

// Crystals traded for coins, without the VIP discount; stored with the next save of any page.
void ShopPage::Exchange(std::size_t place) {
  // The row must hold a CoinExchange, or std::get throws; Event_BuyCash has checked both the range
  // and the kind.
  const auto& trade = std::get<CoinExchange>(ProductRow(game_).iap2_gold[place]);
  // Coins are added only after the crystals have been taken. The header needs no redraw, since
  // Update reads both amounts again.
  if (game_.currency.PayCrystal(trade.crystals)) {
    game_.currency.AddCash(trade.coins, true);
    return;
  }
  // With too few crystals the player is taken to the crystal tab. The empty second value leaves
  // the hint off, and Redraw is needed because SetType draws nothing.
  SetType(static_cast<double>(SHOP_CRYSTALS), {});
  Redraw();
}

int ShopPage::Event_BuyCry(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  const auto& rows = ProductRow(game_).iap_crystal;
  const int place = IdOf(p0);
  if (place >= 0 && place < static_cast<int>(rows.size())) {
    game_.currency.BuyIap(rows[static_cast<std::size_t>(place)].id);
  }
  return 1;
}

// The heads in table order that are listed (not hidden, or owned); the owned ones lead, the last
// of them in table order first, as if each were moved to the front in turn.
void ShopPage::BuildHeadList() {
  RecordUserdata& record = game_.record_userdata;
  std::vector<const HeadIconRow*> owned;
  std::vector<const HeadIconRow*> for_sale;
  // The loop variable must stay a reference: m_headdata keeps the addresses of the table rows, and
  // the address of a copy would dangle.
  for (const HeadIconRow& head : exl_head_icon) {
    const bool mine = record.IsUnlockHead(head.index);
    if (head.hideInStore && !mine) continue;
    (mine ? owned : for_sale).push_back(&head);
  }
  // Owned heads at table places 2, 5 and 7 come out as 7, 5, 2, followed by those for sale in
  // table order.
  m_headdata.assign(owned.rbegin(), owned.rend());
  m_headdata.insert(m_headdata.end(), for_sale.begin(), for_sale.end());
}

void ShopPage::UpdateType4() {
  if (!head_rows_.Bound()) return;
  // The list is built before the cards are drawn because RedrawHeads takes both their number and
  // their order from m_headdata.
  BuildHeadList();
  RedrawHeads();
  head_rows_.ShowFirst(m_headdata.size());
  LayOutList(head_rows_.List());
}

void ShopPage::RedrawHeads() {
  for (std::size_t place = 0; place < m_headdata.size(); ++place) {
    platform::Control& card = head_rows_.Row(place);
    UpdateHead(card, *m_headdata[place]);
    SetButtonId(&card, static_cast<int>(place), head_rows_.List());
  }
}

void ShopPage::UpdateHead(platform::Control& card, const HeadIconRow& head) {
  RecordUserdata& record = game_.record_userdata;
  // Despite its name, price_cash is an amount of crystals and wins over price_coin when positive:
  // 20 and 500 mean 20 crystals. Event_BuyHead makes the same choice, and the two must agree.
  const bool crystals = head.price_cash > 0;
  const int price = crystals ? head.price_cash : head.price_coin;
  platform::Control* type = card.FindChild("price_type");
  platform::Control* shown = card.FindChild("head_price");
  platform::Control* before = card.FindChild("head_price_1");
  platform::Control* after = card.FindChild("head_price_2");
  ShowSymbol(type, crystals ? "bar_dia" : "bar_gold");
  ShowFigure(shown, price);
  ShowFigure(before, price);
  ShowFigure(after, ShopPrice(record, price));
  ShowSymbol(card.FindChild("headicon_1"), head.icon);

  const bool owned = record.IsUnlockHead(head.index);
  Show(type, !owned);
  Show(before, !owned);
  Show(after, !owned);
  // For an owned head this control serves as the state label, its price replaced by a text.
  Show(shown, owned);
  if (owned) ShowTextId(shown, "text_have");

  const bool in_use = record.data.userinfo.head == head.index;
  platform::Control* ring = card.FindChild("win_chooese");
  Show(ring, in_use);
  Show(card.FindChild("win_chooese2"), in_use);
  if (in_use) {
    if (ring != nullptr) ring->PlayAnimation(kChosenAnimation, true);
    // This comes after the ownership text on purpose: both go to the same control, and being in
    // use should win.
    ShowTextId(shown, "text_curuse");
  }
}

int ShopPage::Event_BuyHead(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  const int place = IdOf(p0);
  if (place < 0 || place >= static_cast<int>(m_headdata.size())) return 1;
  const HeadIconRow& head = *m_headdata[static_cast<std::size_t>(place)];
  RecordUserdata& record = game_.record_userdata;
  // An owned head is simply chosen, with no payment.
  if (record.IsUnlockHead(head.index)) {
    TakeHead(head);
    return 1;
  }
  const bool crystals = head.price_cash > 0;
  // ShopPrice is applied to the same base price as in UpdateHead, so the amount charged follows
  // the discounted price on the card.
  const int price = ShopPrice(record, crystals ? head.price_cash : head.price_coin);
  const bool paid = crystals ? game_.currency.PayCrystal(price) : game_.currency.PayCash(price);
  // A failed payment returns before the record is touched, so neither the unlocked heads nor the
  // chosen one changes.
  if (!paid) {
    if (crystals) {
      ShortOfCrystals(game_);
    } else {
      ShortOfCoins(game_, platform::Layer::kDialog, false);
    }
    return 1;
  }
  // Unlocking comes before TakeHead, which redraws the cards from the record and then saves; this
  // way both the purchase and the choice are shown and stored.
  record.UnlockHead(head.index);
  TakeHead(head);
  return 1;
}

// The head becomes the player's; the cards keep their places until the tab is drawn again.
void ShopPage::TakeHead(const HeadIconRow& head) {
  game_.record_userdata.data.userinfo.head = head.index;
  // Only the header picture is replaced. A full Redraw would rebuild the head list, moving the
  // bought head, and scroll back to the start.
  ShowSymbol(Find("headpic_shop"), head.icon);
  // The profile shows the head too, so it is refreshed if its script can be found.
  if (auto* profile = game_.ui.Script<Redrawable>(kProfilePage)) profile->UpdateInfo();
  RedrawHeads();
  game_.Save();
}

}  // namespace game
