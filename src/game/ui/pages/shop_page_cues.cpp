// The cue tab of the shop: the cards of one cue list, their countdowns, and what a card and its
// button do.

#include <string>

#include "game/scripts/data_cue.h"
#include "game/scripts/game.h"
#include "game/ui/controls/properties.h"
#include "game/ui/controls/radio.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_page.h"

namespace game {
namespace {

constexpr std::string_view kCueCarePage = "cueupdate";
constexpr std::string_view kTrialOfferPage = "endtrial";
constexpr std::string_view kCueObtainedPage = "info_getcue";
constexpr std::string_view kTrialOfferTitle = "trial_discount";
constexpr std::string_view kTrophyMark = "jb_on";
constexpr std::string_view kCoinMark = "bar_gold";
constexpr std::string_view kCrystalMark = "bar_dia";
constexpr std::string_view kOwnedText = "text_have";
constexpr std::string_view kInUseText = "text_curuse";
constexpr std::string_view kBuyText = "buy_text";
constexpr platform::Rgba kInUseTint{0.4, 0.4, 0.4, 1};

// A trophy price above 0 takes precedence over the other currencies, and DrawCueCard shows it as
// it stands, without the VIP price.
bool IsTrophyCue(const CueRow& row) {
  return row.price_trophy > 0;
}

// A cue that can be rented has a rental price, which may be 0.
bool HasRentalPrice(const CueRow& row) {
  return row.trial_time_day > 0;
}

std::string_view MarkOf(CueCurrency currency) {
  switch (currency) {
    case CueCurrency::trophy:
      return kTrophyMark;
    case CueCurrency::coin:
      return kCoinMark;
    case CueCurrency::crystal:
      return kCrystalMark;
  }
  // Reached only by a value that is none of the enumerators. Without a default case, a compiler
  // can still warn when a new currency is not handled above.
  return kCoinMark;
}

// More than the text depends on shown: DrawCueFace reads this label's visibility to choose between
// the price and the state.
void ShowLabel(platform::Control* label, std::string_view text_id, bool shown) {
  ShowTextId(label, text_id);
  Show(label, shown);
}

}  // namespace

const std::vector<const CueRow*>& ShopPage::CurrentList() const {
  // Lists are numbered from 1 and stored from 0. There is no range check, so m_cuetype should be
  // changed through SetCueType.
  return m_cue_data[static_cast<std::size_t>(m_cuetype - 1)];
}

const CueRow* ShopPage::CueAt(const Value& place) const {
  const int at = IdOf(place);
  const auto& list = CurrentList();
  // The negative test has to come before the cast to size_t, where -1 would become a huge index.
  // Callers treat null as a click to ignore.
  if (at < 0 || at >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(at)];
}

ShopPage::CueCard& ShopPage::CardAt(std::size_t place) {
  platform::Control& root = cue_rows_.Row(place);
  while (cue_cards_.size() <= place) cue_cards_.emplace_back();
  // The reference lasts only until a higher place makes cue_cards_ grow, because the vector may
  // then move its elements. UpdateType1 finishes with one card before it asks for the next.
  CueCard& card = cue_cards_[place];
  // A fresh entry has a null root and so never matches, which makes the first use run the lookups
  // below; later draws of the same clone skip them.
  if (card.root == &root) return card;
  card.root = &root;
  const auto find = [&root](std::string_view name) { return root.FindChild(name); };
  card.button = find("btn_cue_use_or_buy");
  card.face_buy = find("bg_cue_buy");
  card.face_owned = find("bg_cue_owned");
  card.rank1 = find("cuerank1");
  card.rank2 = find("cuerank2");
  card.chips = find("cuechipcount");
  card.chips_text = find("st_cuechipcount");
  card.icon = find("cue_icon_shop");
  card.name = find("text_cuename");
  // The braces fill PriceControls in the order its fields are declared, so the names here have to
  // follow any change to that order.
  card.price = {find("st_cueprice"), find("st_cueprice1"), find("st_cueprice2"),
                find("icon_iapshop_buycue_vip")};
  card.currency = find("s_cuepricetype");
  card.label = find("iap_text3_1");
  card.time_label = find("label_cue_time");
  card.time_text = find("dt_cue_time");
  for (std::size_t j = 0; j < card.stats.size(); ++j) {
    card.stats[j] = find("win_aniline" + std::to_string(j + 1));
  }
  for (std::size_t k = 0; k < card.stars.size(); ++k) {
    card.stars[k] = find("icon_shop_cue_star_" + std::to_string(k + 1));
  }
  card.battery = find("icon_iapshop_cue_battery");
  card.gauge = find("ani_shop_battery");
  card.battery_level = find("bar_shop_battery");
  return card;
}

void ShopPage::UpdateType1() {
  if (page_ == nullptr || !cue_rows_.Bound()) return;
  for (int list = 1; list <= kCueListCount; ++list) {
    platform::Control* button = list_buttons_[static_cast<std::size_t>(list - 1)];
    if (button == nullptr) continue;
    const std::string caption = "txt_cuetype" + std::to_string(list);
    if (list == m_cuetype) {
      if (auto* radio = dynamic_cast<RadioButton*>(button->Script())) radio->SetCheck(true, false);
    }
    Show(button->DirectChild(caption), list != m_cuetype);
    Show(button->DirectChild(caption + "_on"), list == m_cuetype);
  }
  const auto& rows = CurrentList();
  platform::Control* list = cue_rows_.List();
  for (std::size_t place = 0; place < rows.size(); ++place) {
    CueCard& card = CardAt(place);
    const int id = static_cast<int>(place);
    // Card and button get the same id, so a click on either leads CueAt to the same row.
    SetButtonId(card.root, id, list);
    SetButtonId(card.button, id, list);
    // Cards are reused from list to list, and DrawCueLevel returns early outside CUELIST_MINE.
    // Without this reset, stars and a battery drawn there would remain on the cards of another
    // list.
    for (platform::Control* star : card.stars) Show(star, false);
    Show(card.battery, false);
    DrawCueCard(card, *rows[place]);
  }
  // Clones made for a longer list stay in the cache, so the number in use is passed on every draw:
  // after 12 cues, a list of 5 must not leave seven old cards standing.
  cue_rows_.ShowFirst(rows.size());
  // The tab is tested as well because this method is public and can be called while another tab
  // shows.
  Show(empty_note_, m_type == SHOP_CUES && rows.empty());
  LayOutList(list, scroll_);
}

// The steps follow one another and a later one overrides what an earlier one showed.
void ShopPage::DrawCueCard(CueCard& card, const CueRow& row) {
  RecordUserdata& record = game_.record_userdata;
  const std::string name(row.name);
  const bool owned = record.IsUnlockCue(name);

  ShowCueGrade(card.rank1, card.rank2, row.rank);
  if (owned) {
    Show(card.chips, false);
  } else {
    // The count is cut to a whole number for display, so 3 chips of 10 read "3/10". Below one chip
    // the counter is hidden.
    const double held = record.GetCueChipCount(name);
    if (card.chips_text != nullptr) {
      card.chips_text->SetText(std::to_string(static_cast<long long>(held)) + "/" +
                               std::to_string(row.frag));
    }
    Show(card.chips, held >= 1);
  }
  ShowSymbol(card.icon, row.icon);
  ShowTextId(card.name, row.ui_name);

  if (IsTrophyCue(row)) {
    ShowFigure(card.price.single, row.price_trophy);
    // All four price controls are set on this path too, since the card may last have shown a cue
    // with a VIP price.
    Show(card.price.single, true);
    Show(card.price.before, false);
    Show(card.price.after, false);
    Show(card.price.badge, false);
    ShowSymbol(card.currency, kTrophyMark);
  } else {
    const CuePrice price = PurchasePrice(record, row);
    ShowVipPrice(game_, card.price, price.list_price, price.paid);
    ShowSymbol(card.currency, MarkOf(price.currency));
  }
  if (card.button != nullptr) card.button->SetTint(kEnabledTint);

  DrawCueStatus(card, row);
  for (std::size_t j = 0; j < card.stats.size(); ++j) {
    // One property has index j in PropertyBar but number j + 1 in GetBarRate: the first bar uses 0
    // and 1.
    const double value = game_.data_cue.GetCueDataByName(name, PropertyBar[j]);
    HoldBar(card.stats[j], kStatBarAnimation, DataCue::GetBarRate(value, static_cast<int>(j) + 1));
  }
  DrawCueLevel(card, row);
  // This has to come last, as it depends on the label visibility settled by DrawCueStatus and
  // hides prices drawn before it.
  DrawCueFace(card);
}

// The state label, the rental and the cue in use, then what each list shows of its own.
void ShopPage::DrawCueStatus(CueCard& card, const CueRow& row) {
  RecordUserdata& record = game_.record_userdata;
  const std::string name(row.name);
  const bool owned = record.IsUnlockCue(name);
  const bool rented = record.IsTrial(name);
  // While this optional holds a name, the rented cue is the one in play and the equipped cue
  // counts merely as owned.
  const std::optional<std::string>& rented_in_use = record.data.trial_curcue;
  const bool equipped = record.data.userinfo.cue == name;

  const auto show_ownership = [&] {
    if (owned) {
      Show(card.currency, false);
      ShowLabel(card.label, equipped && !rented_in_use ? kInUseText : kOwnedText, true);
      Show(card.price.badge, false);
    } else {
      ShowLabel(card.label, kBuyText, false);
      Show(card.currency, true);
    }
  };
  show_ownership();

  Show(card.time_label, HasRentalPrice(row) && rented && !owned);
  // For a cue not owned, the rental price replaces the purchase price drawn earlier. If it is not
  // rented, the label stays hidden and the crystal price shows; if it is rented, the label shows
  // and the currency mark goes.
  if (HasRentalPrice(row) && !owned) {
    ShowLabel(card.label, rented ? kOwnedText : kBuyText, rented);
    ShowFigure(card.price.single, row.trial_price_crystal);
    Show(card.price.single, true);
    Show(card.price.before, false);
    Show(card.price.after, false);
    Show(card.price.badge, false);
    ShowSymbol(card.currency, kCrystalMark);
    Show(card.currency, !rented);
  }

  if (card.root != nullptr) card.root->SetTint(kEnabledTint);
  // Comparing an empty optional with a string gives false, so no separate test for a value is
  // needed.
  const bool rented_cue_in_use = rented_in_use == name;
  const bool in_use = rented_cue_in_use || (equipped && !rented_in_use);
  if (card.button != nullptr) card.button->SetTint(in_use ? kInUseTint : kEnabledTint);
  if (rented_cue_in_use) ShowLabel(card.label, kInUseText, true);

  // The sale list puts the purchase price back over the rental price for cues not sold for
  // trophies, and drops the rental time. Its label shows for the equipped cue alone.
  if (m_cuetype == CUELIST_SALE) {
    show_ownership();
    if (!IsTrophyCue(row)) {
      const CuePrice price = PurchasePrice(record, row);
      ShowVipPrice(game_, card.price, price.list_price, price.paid);
      ShowSymbol(card.currency, MarkOf(price.currency));
    }
    Show(card.time_label, false);
    ShowLabel(card.label, equipped ? kInUseText : kBuyText, equipped);
  }
  // Before a rental starts, the time field shows its length: 3 days give " 3" followed by the
  // translated word for days. For a running rental, CountDownRentals writes the remaining time.
  if (m_cuetype == CUELIST_RENT && !rented && card.time_text != nullptr) {
    card.time_text->SetText(" " + std::to_string(row.trial_time_day) +
                            game_.ui.m_uiMgr.Text("gift_day"));
    Show(card.time_label, true);
  }
}

void ShopPage::DrawCueLevel(CueCard& card, const CueRow& row) {
  if (m_cuetype != CUELIST_MINE) return;
  RecordUserdata& record = game_.record_userdata;
  const std::string name(row.name);
  const bool owned = record.IsUnlockCue(name);
  const int level = owned ? record.GetCueLevel(name) : 0;
  for (std::size_t k = 0; k < card.stars.size(); ++k) {
    // Level 3 lights the stars at 0, 1 and 2. A cue not owned has level 0 and lights none, and a
    // level above kLevelStars lights them all.
    Show(card.stars[k], static_cast<int>(k) < level);
  }
  if (owned && game_.data_cue.IfCueEnergyLimited(name)) {
    ShowBattery(card.battery, card.gauge, card.battery_level, game_.data_cue.GetEnergyRate(name));
  }
}

// The button's face: the state, when a label stands, takes the place of the price.
void ShopPage::DrawCueFace(CueCard& card) {
  const bool state = card.label != nullptr && card.label->IsVisible();
  Show(card.face_buy, !state);
  Show(card.face_owned, state);
  if (!state) return;
  Show(card.price.single, false);
  Show(card.price.before, false);
  Show(card.price.after, false);
  Show(card.currency, false);
}

bool ShopPage::CountDownRentals() {
  RecordUserdata& record = game_.record_userdata;
  const auto& rows = CurrentList();
  // The second bound covers a list longer than the cards made so far, as cards come into being
  // only when UpdateType1 draws them.
  for (std::size_t place = 0; place < rows.size() && place < cue_cards_.size(); ++place) {
    const CueRow& row = *rows[place];
    const std::string name(row.name);
    if (row.trial_time_day <= 0 || !record.IsTrial(name)) continue;
    const double left = record.GetTrialTime(name);
    // Exactly 0 still counts as running. Once below 0, the record is brought up to date first so
    // that the rebuilt lists reflect it, then the cards are drawn and the change is saved.
    if (left < 0) {
      record.CheckTrialCue();
      RebuildCueLists();
      UpdateType1();
      game_.Save();
      // The loop cannot go on after a rebuild: rows refers into m_cue_data, which has just been
      // replaced, and its size and order may differ.
      return false;
    }
    if (platform::Control* text = cue_cards_[place].time_text) {
      text->SetText(CountdownText(game_.ui.m_uiMgr, left));
    }
  }
  return true;
}

int ShopPage::Event_ClickCueFrame(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  const CueRow* row = CueAt(p0);
  if (row == nullptr) return 1;
  const std::string name(row->name);
  RecordUserdata& record = game_.record_userdata;
  // Ownership is tested before the rental, so an owned cue opens its care page even if a rental is
  // still recorded. A cue neither owned nor rented acts as if its button had been pressed.
  if (record.IsUnlockCue(name)) {
    game_.ui.OpenDialog(kCueCarePage, name);
  } else if (record.IsTrial(name)) {
    game_.ui.OpenDialog(kTrialOfferPage, std::string(kTrialOfferTitle));
    // The script is asked for after the dialog is opened, and the cue is passed only if a
    // TrialOffer is found there.
    if (auto* offer = game_.ui.Script<TrialOffer>(kTrialOfferPage)) offer->SetCue(name);
  } else {
    PressCueButton(*row);
  }
  return 1;
}

int ShopPage::Event_BuyCue(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  if (const CueRow* row = CueAt(p0)) PressCueButton(*row);
  return 1;
}

void ShopPage::PressCueButton(const CueRow& row) {
  switch (BuyCue(game_, row, m_cuetype)) {
    case CueButtonResult::bought:
    case CueButtonResult::rented:
      // Only the cards are redrawn, not the lists, so the ids on the other cards still match their
      // places.
      UpdateType1();
      game_.ui.OpenDialog(kCueObtainedPage, std::string(row.name));
      break;
    case CueButtonResult::equipped:
    case CueButtonResult::usedRented:
      UpdateType1();
      break;
    case CueButtonResult::lackCoins:
      ShortOfCoins(game_);
      break;
    case CueButtonResult::lackCrystals:
      ShortOfCrystals(game_);
      break;
    // Too few trophies leave the page as it is, whereas a lack of coins or crystals is handed on
    // to a helper.
    case CueButtonResult::lackTrophies:
      break;
  }
}

}  // namespace game
