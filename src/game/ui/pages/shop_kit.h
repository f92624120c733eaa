#pragma once
// What the pages of the economy draw and do alike: the shop's tabs and the road to it when the
// player is short of money, prices with the VIP discount, a cue's battery, a rental's or an
// offer's countdown, and the cached rows of a list.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace game {

class Game;

inline constexpr std::string_view kShopPage = "iapshop";
inline constexpr std::string_view kCoinPackPage = "jetonpack";

// The shop's tabs, its first open parameter.
enum ShopTab : int { SHOP_CUES = 1, SHOP_COINS = 2, SHOP_CRYSTALS = 3, SHOP_HEADS = 4 };

// The shop opened on a tab as a shortcut: the hint of a shortfall is hidden.
void OpenShop(Game& game, ShopTab tab, platform::Layer layer = platform::Layer::kDialog);

// The road to the shop when the player is short of coins: the coins tab with its hint, and the
// one-time coin pack offer above it (which closes itself once that pack was taken). The page
// that found the shortfall stays open beneath, so closing the shop comes back to it, and a
// running match keeps its screen.
void ShortOfCoins(Game& game, platform::Layer layer = platform::Layer::kDialog,
                  bool coin_pack = true);
// The same for crystals: the crystals tab with its hint.
void ShortOfCrystals(Game& game, platform::Layer layer = platform::Layer::kDialog);

// A price with the VIP discount: when the price paid is below the list price, `single` is hidden,
// `before` shows the list price, `after` the price paid and `badge` the VIP level's badge;
// otherwise `single` shows the price and the pair and the badge are hidden. With `always_pair`
// the pair is shown even without a discount (the badge only with one). Missing controls are
// skipped.
struct PriceControls {
  platform::Control* single = nullptr;
  platform::Control* before = nullptr;
  platform::Control* after = nullptr;
  platform::Control* badge = nullptr;
};
void ShowVipPrice(Game& game, const PriceControls& controls, int list_price, int paid,
                  bool always_pair = false);

// A cue's battery at an energy rate from 0 to 1: the gauge held at the rate, the battery
// flashing below a fifth, the low bar picture below three tenths.
void ShowBattery(platform::Control* battery, platform::Control* gauge, platform::Control* level,
                 double rate);
inline constexpr double kBatteryFlashBelow = 0.2;
inline constexpr double kBatteryLowBelow = 0.3;

// A time left as the rentals and the gift packs show it: a space, the days and the day mark when
// there are any, the hours and the hour mark when there are any, then the minutes and the seconds
// with their marks ("gift_day", "gift_h", "gift_m", "gift_s" in the player's language).
std::string CountdownText(platform::UiManager& texts, double seconds);

// The rows of a list cloned from a template the first time a place needs one and kept for the
// run. Drawing the list asks for the rows of the places in use, in order, and then hides the
// rest, so a place keeps its control whatever it shows.
class RowCache {
 public:
  // The list and its template. A template that is the list's own first row (`first_row`) serves
  // as the row of place 0; any other template stays hidden.
  void Bind(platform::Control* list, platform::Control* row_template, bool first_row = false);
  bool Bound() const { return list_ != nullptr && template_ != nullptr; }

  // The row of a place from 0, cloned on first need, shown.
  platform::Control& Row(std::size_t place);
  // Hides the rows from `count` on; the places before stay as drawn.
  void ShowFirst(std::size_t count);
  std::size_t Size() const { return rows_.size(); }
  platform::Control* At(std::size_t place) const {
    return place < rows_.size() ? rows_[place] : nullptr;
  }
  platform::Control* List() const { return list_; }

 private:
  platform::Control* list_ = nullptr;
  platform::Control* template_ = nullptr;
  std::vector<platform::Control*> rows_;
};

// Gives a row's button (a push button or a list button) the ID its clicks carry and, for a list
// button, the list that takes over a drag.
void SetButtonId(platform::Control* button, int id, platform::Control* list);

// Lays a kinetic list's rows out again, with its scroll bar when one is named.
void LayOutList(platform::Control* list, platform::Control* bar = nullptr);

}  // namespace game
