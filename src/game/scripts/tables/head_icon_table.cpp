#include "game/scripts/tables/head_icon_table.h"

#include <array>

namespace game {
namespace {

// In the order of the shop's head tab. Heads 9 and 10 are every player's from the start; the
// dragon of the last row is listed only once owned.
constexpr std::array<HeadIconRow, 23> kHeads{{
    {"icon_m", "boy", 9, 1, 0, 0, false},
    {"icon_w", "girl", 10, 2, 0, 0, false},
    {"tou9", "captainQ", 11, 3, 0, 500, false},
    {"tou10", "orengeBoy", 12, 4, 0, 500, false},
    {"tou13", "glassesGril", 15, 5, 0, 800, false},
    {"tou14", "parrot", 16, 6, 0, 800, false},
    {"tou17", "glassesBoy", 19, 7, 5, 2000, false},
    {"tou20", "glassesGril2", 22, 9, 5, 2000, false},
    {"tou15", "greenDragon", 17, 10, 0, 500, false},
    {"tou16", "iconDragon", 18, 11, 0, 500, false},
    {"tou18", "blackUncle", 20, 12, 8, 2000, false},
    {"tou11", "ox", 13, 13, 8, 2000, false},
    {"tou12", "funySheep", 14, 14, 0, 5000, false},
    {"tou8", "indian", 8, 15, 0, 5000, false},
    {"tou6", "skull", 6, 16, 0, 10000, false},
    {"tou21", "cowGirl", 23, 17, 15, 5000, false},
    {"tou5", "joker", 5, 18, 0, 20000, false},
    {"tou7", "theChief", 7, 19, 20, 8000, false},
    {"tou3", "blackBear", 3, 20, 40, 2000, false},
    {"tou2", "captain", 2, 21, 0, 50000, false},
    {"tou4", "kingOfForest", 4, 22, 40, 10000, false},
    {"tou1", "nightElf", 1, 23, 40, 2000, false},
    {"tou19", "ChineseDragon", 21, 24, 5000, 2000, true},
}};

}  // namespace

const std::span<const HeadIconRow> exl_head_icon{kHeads};

}  // namespace game
