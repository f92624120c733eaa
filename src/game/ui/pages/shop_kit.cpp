/*
 * Holds the drawing and opening steps that the economy pages share. The shop shortcuts all go
 * through one helper that passes the tab and the hint flag, while the price, battery and countdown
 * helpers turn plain numbers into control states. RowCache keeps pointers to list rows between
 * redraws: Bind comes first, then Row for each place in use, then ShowFirst to hide the rest, and
 * LayOutList can then arrange the list.
 */
#include "game/ui/pages/shop_kit.h"

#include <algorithm>
#include <cmath>

#include "game/scripts/game.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/controls/scrollbar.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kFlash = "ani_flash";
constexpr std::string_view kSteady = "ani_none";
constexpr std::string_view kLowBar = "gan_line11";
constexpr std::string_view kFullBar = "gan_line1";

void OpenOn(Game& game, platform::Layer layer, ShopTab tab, bool hint) {
  const double first = tab;
  if (layer == platform::Layer::kWindow) {
    game.ui.OpenWindow(kShopPage, first, hint);
  } else {
    game.ui.OpenDialog(kShopPage, first, hint);
  }
}

void Append(std::string& text, platform::UiManager& texts, long long value, std::string_view mark) {
  text += std::to_string(value);
  text += texts.Text(mark);
}

}  // namespace

void OpenShop(Game& game, ShopTab tab, platform::Layer layer) {
  OpenOn(game, layer, tab, false);
}

// The pack opens second so that it lies above the shop, and as a dialog even when the shop is a
// window.
void ShortOfCoins(Game& game, platform::Layer layer, bool coin_pack) {
  OpenOn(game, layer, SHOP_COINS, true);
  if (coin_pack) game.ui.OpenDialog(kCoinPackPage);
}

void ShortOfCrystals(Game& game, platform::Layer layer) {
  OpenOn(game, layer, SHOP_CRYSTALS, true);
}

// List 100 and paid 80 gives the pair 100 and 80 with the badge; 100 and 100 gives a single 100,
// or the pair 100 and 100 with always_pair. A paid price above the list price counts as no
// discount.
void ShowVipPrice(Game& game, const PriceControls& controls, int list_price, int paid,
                  bool always_pair) {
  const bool discounted = paid < list_price;
  const bool pair = discounted || always_pair;
  ShowFigure(controls.single, pair ? paid : list_price);
  Show(controls.single, !pair);
  ShowFigure(controls.before, list_price);
  ShowFigure(controls.after, paid);
  Show(controls.before, pair);
  Show(controls.after, pair);
  const int level = game.record_userdata.GetVipLv();
  if (discounted && controls.badge != nullptr) {
    controls.badge->SetSymbol("vip_lv" + std::to_string(level));
  }
  Show(controls.badge, discounted);
}

void ShowBattery(platform::Control* battery, platform::Control* gauge, platform::Control* level,
                 double rate) {
  // A rate that is NaN or infinite is drawn as an empty battery. The two limits are separate: 0.25
  // is steady with the low bar, 0.15 also flashes.
  if (!std::isfinite(rate)) rate = 0;
  Show(battery, true);
  HoldBar(gauge, kStatBarAnimation, rate);
  if (battery != nullptr)
    battery->PlayAnimation(rate < kBatteryFlashBelow ? kFlash : kSteady, true);
  ShowSymbol(level, rate < kBatteryLowBelow ? kLowBar : kFullBar);
}

// Zero days or hours are left out, but minutes and seconds always appear: 1 day and 5 seconds
// reads as 1, 0 and 5 with their marks.
std::string CountdownText(platform::UiManager& texts, double seconds) {
  const Duration left = DurationToDHMS(seconds);
  std::string text = " ";
  if (left.day > 0) Append(text, texts, left.day, "gift_day");
  if (left.hour > 0) Append(text, texts, left.hour, "gift_h");
  Append(text, texts, left.min, "gift_m");
  Append(text, texts, left.sec, "gift_s");
  return text;
}

// Clearing drops the pointers only; rows cloned earlier are not removed from their list.
void RowCache::Bind(platform::Control* list, platform::Control* row_template, bool first_row) {
  list_ = list;
  template_ = row_template;
  rows_.clear();
  if (template_ == nullptr) return;
  if (first_row) {
    rows_.push_back(template_);
  } else {
    template_->SetVisible(false);
  }
}

// Needs a bound list and template to make a row. All places up to the wanted one are filled: with
// 2 rows, place 4 clones three.
platform::Control& RowCache::Row(std::size_t place) {
  while (rows_.size() <= place) rows_.push_back(&list_->AddClone(*template_));
  platform::Control& row = *rows_[place];
  // Needed on reuse too, since ShowFirst may have hidden this row.
  row.SetVisible(true);
  return row;
}

void RowCache::ShowFirst(std::size_t count) {
  for (std::size_t place = count; place < rows_.size(); ++place) rows_[place]->SetVisible(false);
}

void SetButtonId(platform::Control* button, int id, platform::Control* list) {
  if (button == nullptr) return;
  // The two casts are independent: a script gets the ID, the list or both according to its type,
  // and any other script is left alone.
  if (auto* push = dynamic_cast<ButtonCore*>(button->Script())) push->SetID(id);
  if (auto* list_button = dynamic_cast<ListButton*>(button->Script())) {
    list_button->SetListBox(list);
  }
}

void LayOutList(platform::Control* list, platform::Control* bar) {
  if (list == nullptr) return;
  auto* kinetic = dynamic_cast<KineticList*>(list->Script());
  if (kinetic == nullptr) return;
  if (bar != nullptr) {
    if (auto* scroll = dynamic_cast<ScrollBar*>(bar->Script())) {
      // The list and the bar are linked in both directions before the layout is calculated.
      // Without a usable bar the rows are still laid out.
      kinetic->SetScrollBar(bar);
      scroll->Attach(list);
    }
  }
  kinetic->CalcLayout();
}

}  // namespace game
