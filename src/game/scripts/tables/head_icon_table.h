#pragma once
// exl_head_icon: the head icons, in the order of the shop's head tab.

#include <span>
#include <string_view>

namespace game {

struct HeadIconRow {
  std::string_view icon;  // image symbol
  std::string_view name;
  int index = 0;  // the head number 1 to 23 that profiles hold
  int shopIndex = 0;
  int price_cash = 0;  // crystals; when 0 the head costs price_coin coins
  int price_coin = 0;
  bool hideInStore = false;  // listed only once owned
};

extern const std::span<const HeadIconRow> exl_head_icon;

}  // namespace game
