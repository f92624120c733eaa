/*
 * Holds the eight bag items in one fixed array, which other code reads either as a span over all
 * rows or one row at a time by exact name. The array is built at compile time and never changes,
 * so the span and the returned pointers stay valid for the whole run.
 */
#include "game/scripts/tables/item_table.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// The woods are the upgrade items of the cue ranks 1 to 5; the cards are only ever sold back.
constexpr std::array<ItemRow, 8> kItems{{
    {"item_upgrade_1", 1, "wood_lv1", "name_item_upgrade_1", "info_item_upgrade_1", 0, 400, 100, 0},
    {"item_upgrade_2", 2, "wood_lv2", "name_item_upgrade_2", "info_item_upgrade_2", 4, 0, 200, 0},
    {"item_upgrade_3", 3, "wood_lv3", "name_item_upgrade_3", "info_item_upgrade_3", 0, 900, 500, 0},
    {"item_upgrade_4", 4, "wood_lv4", "name_item_upgrade_4", "info_item_upgrade_4", 0, 1500, 1000,
     0},
    {"item_upgrade_5", 5, "wood_lv5", "name_item_upgrade_5", "info_item_upgrade_5", 8, 0, 2000, 0},
    {"item_cleardata", 6, "card_cleardata", "name_item_cleardata", "info_item_cleardata", 5, 0,
     1000, 0},
    {"item_clearscore", 7, "card_clearpoints", "name_item_clearscore", "info_item_clearscore", 5, 0,
     1000, 0},
    {"item_vipup", 8, "card_vipup", "name_item_vipup", "info_item_vipup", 5, 0, 1000, 0},
}};

}  // namespace

const std::span<const ItemRow> exl_item_data{kItems};

// Scans the rows in order, so "item_upgrade_3" is found at the third comparison. The match is
// exact, and an unknown or empty name gives nullptr, which the caller must test for.
const ItemRow* FindItem(std::string_view name) {
  const auto* row = std::ranges::find(kItems, name, &ItemRow::name);
  return row == kItems.end() ? nullptr : row;
}

}  // namespace game
