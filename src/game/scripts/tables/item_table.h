#pragma once
// exl_item_data: the items of the bag (upgrade woods and cards).

#include <span>
#include <string_view>

namespace game {

struct ItemRow {
  std::string_view name;  // the row's key
  int index = 0;
  std::string_view icon;
  std::string_view ui_name;  // text id of the name
  std::string_view ui_info;  // text id of the description
  int price_crystal = 0, price_coin = 0;
  int price_coin_sell = 0;  // coins for selling one piece
  int price_trophy = 0;
};

extern const std::span<const ItemRow> exl_item_data;  // in `index` order

const ItemRow* FindItem(std::string_view name);

}  // namespace game
