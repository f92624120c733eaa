/*
 * Holds the constant reward tables of the chests and finds a chest's row by name. Amounts, rates
 * and counts are parallel arrays matched by position, so an entry added to or moved in one must be
 * added or moved in its partners too. The rows in kChests tie these arrays together, and both
 * FindChest and exl_chest_data expose that same table without copying it.
 */
#include "game/scripts/tables/chest_table.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// Bought or won chests: coins, woods and a fragment of one of their cues.
constexpr std::array kSmallCoins{3500, 4000, 4500, 5000,  6000,  6500,  7000,
                                 7500, 8000, 9000, 10000, 12000, 14000, 20000};
// Rates are relative weights, not percentages. These add up to 62, so 6000 with its 15 has a share
// of 15/62, about 24%.
constexpr std::array kSmallCoinRates{5.0, 5.0, 10.0, 10.0, 15.0, 5.0, 5.0,
                                     1.0, 1.0, 1.0,  1.0,  1.0,  1.0, 1.0};
constexpr std::array<std::string_view, 2> kSmallItems{"item_upgrade_1", "item_upgrade_2"};
constexpr std::array kSmallItemRates{1.0, 1.0};
// Matched by position with kSmallItems: three of item_upgrade_1 or two of item_upgrade_2.
constexpr std::array kSmallItemCounts{3, 2};
constexpr std::array<std::string_view, 3> kSmallChips{"cue_28", "cue_23", "cue_27"};
constexpr std::array kSmallChipRates{1.0, 1.0, 1.0};

// 30000 stands twice in the amounts, so it comes twice as often as its neighbours.
constexpr std::array kMiddleCoins{10000, 12000, 15000, 16000, 18000, 20000, 22000,
                                  26000, 28000, 30000, 35000, 30000, 40000, 50000};
// The sum is 104, so the two entries of 30000 together have 10/104, just under 10%.
constexpr std::array kMiddleCoinRates{15.0, 15.0, 15.0, 10.0, 5.0, 5.0, 5.0,
                                      5.0,  5.0,  5.0,  5.0,  5.0, 5.0, 4.0};
constexpr std::array<std::string_view, 2> kMiddleItems{"item_upgrade_2", "item_upgrade_3"};
constexpr std::array kMiddleItemRates{1.0, 1.0};
constexpr std::array kMiddleItemCounts{3, 2};
constexpr std::array<std::string_view, 2> kMiddleChips{"cue_42", "cue_49"};
constexpr std::array kMiddleChipRates{1.0, 1.0};

constexpr std::array kLargeCoins{20000, 25000, 26000, 30000,  35000,  38000,  45000,
                                 56000, 78000, 86000, 100000, 120000, 140000, 200000};
// The sum is 77: the three lowest amounts share 45/77, about 58%, and 200000 has 2/77, under 3%.
constexpr std::array kLargeCoinRates{15.0, 15.0, 15.0, 10.0, 3.0, 3.0, 2.0,
                                     2.0,  2.0,  2.0,  2.0,  2.0, 2.0, 2.0};
constexpr std::array<std::string_view, 3> kLargeItems{"item_upgrade_3", "item_upgrade_4",
                                                      "item_upgrade_5"};
// The top wood comes half as often as either of the others: about one opening in five.
constexpr std::array kLargeItemRates{1.0, 1.0, 0.5};
constexpr std::array kLargeItemCounts{5, 3, 2};
constexpr std::array<std::string_view, 2> kLargeChips{"cue_63", "cue_71"};
constexpr std::array kLargeChipRates{1.0, 1.0};

// Star chests of the daily tasks: coins and a wood, never a fragment.
constexpr std::array kDaily1Coins{350, 500, 600, 600};
constexpr std::array kDaily2Coins{800, 850, 900, 950};
constexpr std::array kDaily3Coins{2000, 2200, 2500, 2600};
// Shared by the three star chests, with a sum of 5: the first amount has 40% and the others 20%
// apiece. In kDaily1Coins 600 stands twice, so it reaches 40% as well.
constexpr std::array kDailyCoinRates{2.0, 1.0, 1.0, 1.0};
constexpr std::array<std::string_view, 2> kDaily1Items{"item_upgrade_1", "item_upgrade_2"};
constexpr std::array<std::string_view, 2> kDaily2Items{"item_upgrade_2", "item_upgrade_3"};
constexpr std::array<std::string_view, 2> kDaily3Items{"item_upgrade_4", "item_upgrade_5"};
constexpr std::array kDailyItemRates{1.0, 1.0};
constexpr std::array kDaily1ItemCounts{2, 1};
// Used by both chest_daily_2 and chest_daily_3, so a change here alters the two together.
constexpr std::array kDailyItemCounts{1, 1};

// The size is fixed at 6: a seventh row does not compile until it is raised, and removing a row
// without lowering it leaves an empty one at the end.
constexpr std::array<ChestRow, 6> kChests{{
    {"chest_1", 1, kSmallCoins, kSmallCoinRates, kSmallItems, kSmallItemRates, kSmallItemCounts,
     kSmallChips, kSmallChipRates},
    {"chest_2", 2, kMiddleCoins, kMiddleCoinRates, kMiddleItems, kMiddleItemRates,
     kMiddleItemCounts, kMiddleChips, kMiddleChipRates},
    {"chest_3", 3, kLargeCoins, kLargeCoinRates, kLargeItems, kLargeItemRates, kLargeItemCounts,
     kLargeChips, kLargeChipRates},
    {"chest_daily_1",
     1,
     kDaily1Coins,
     kDailyCoinRates,
     kDaily1Items,
     kDailyItemRates,
     kDaily1ItemCounts,
     {},
     {}},
    {"chest_daily_2",
     2,
     kDaily2Coins,
     kDailyCoinRates,
     kDaily2Items,
     kDailyItemRates,
     kDailyItemCounts,
     {},
     {}},
    {"chest_daily_3",
     3,
     kDaily3Coins,
     kDailyCoinRates,
     kDaily3Items,
     kDailyItemRates,
     kDailyItemCounts,
     {},
     {}},
}};

}  // namespace

const std::span<const ChestRow> exl_chest_data{kChests};

// The match is exact, and an unknown name gives null. The pointer leads into the constant table,
// so it stays valid for the whole run and must not be freed.
const ChestRow* FindChest(std::string_view name) {
  const auto* row = std::ranges::find(kChests, name, &ChestRow::name);
  return row == kChests.end() ? nullptr : row;
}

// These equal the largest amounts in kSmallCoins, kMiddleCoins and kLargeCoins but are written out
// separately, so a change there does not reach them.
const ChestDisplay exl_chest_h_data{{20000, 50000, 200000}};

}  // namespace game
