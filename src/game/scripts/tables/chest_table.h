#pragma once
// exl_chest_data: what chests hold, with weights; exl_chest_h_data: the best coins of each chest.

#include <array>
#include <span>
#include <string_view>

namespace game {

struct ChestRow {
  std::string_view name;  // "chest_1" to "chest_3", "chest_daily_1" to "chest_daily_3"
  int rank = 1;           // 1 to 3: the chest's art
  // Read pairwise by position: amount or entry, and its weight.
  std::span<const int> coinCount;
  std::span<const double> coinRate;
  std::span<const std::string_view> itemName;
  std::span<const double> itemRate;
  std::span<const int> itemCount;
  std::span<const std::string_view> chipName;  // cues of which one fragment can come
  std::span<const double> chipRate;
};

extern const std::span<const ChestRow> exl_chest_data;

const ChestRow* FindChest(std::string_view name);

struct ChestDisplay {
  std::array<int, 3> high_coin{};  // best coins of "chest_1" to "chest_3"
};

extern const ChestDisplay exl_chest_h_data;

}  // namespace game
