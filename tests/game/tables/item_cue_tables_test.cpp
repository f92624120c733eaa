/*
 * Checks the cue, item, head and chest tables for the rules that the game's lookups and draws lean
 * on: numbering without gaps, names that resolve to their own row, stats inside their bars, and
 * prices where something is sold. The cue cases share a few helpers that reduce a row to its four
 * bar stats and then to one strength, so that ranks, orders and prizes can be compared. Several
 * cases cross from one table to another, such as chest fragments to cues and cue ranks to upgrade
 * items. The tables are only read, so the cases can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/scripts/data_cue.h"
#include "game/scripts/tables/chest_table.h"
#include "game/scripts/tables/cue_table.h"
#include "game/scripts/tables/head_icon_table.h"
#include "game/scripts/tables/item_table.h"

namespace game {
namespace {

// The four bar stats of a row as (start, end), in the order of the stat bars.
std::array<std::pair<double, double>, 4> BarStats(const CueRow& row) {
  // The order is a contract: place 0 to 3 here is bar 1 to 4 for DataCue::GetBarRate and also the
  // index into CUE_DATA_MIN and CUE_DATA_MAX. Swapping two pairs would measure a stat against
  // another stat's limits.
  return {{{row.force, row.force_max},
           {row.aim, row.aim_max},
           {row.spin, row.spin_max},
           {row.time, row.time_max}}};
}

// Takes the start value plus a fifth of the way to the end value. For cue_1 the force runs from
// about 893077.07 over a range of 100000, so the result is 893077.07 + 20000 = 913077.07.
double Effective(std::pair<double, double> stat) {
  return stat.first + (stat.second - stat.first) / 5;
}

// The mean fill of the four bars at the effective stats: one number for how strong a cue plays.
double Strength(const CueRow& row) {
  double sum = 0;
  const auto stats = BarStats(row);
  // GetBarRate counts bars from 1 while the array counts from 0, hence the bar - 1 in the lookup.
  for (int bar = 1; bar <= 4; ++bar) {
    sum += DataCue::GetBarRate(Effective(stats[static_cast<std::size_t>(bar - 1)]), bar);
  }
  return sum / 4;
}

// A rental is marked by its number of days alone; its price is a separate field, which
// ShopCuesCarryAPrice checks.
bool Rentable(const CueRow& row) {
  return row.trial_time_day > 0;
}

TEST(CueTable, KeysIndexesAndNamesAgree) {
  ASSERT_EQ(exl_cue_data.size(), 125u);
  for (std::size_t i = 0; i < exl_cue_data.size(); ++i) {
    const CueRow& row = exl_cue_data[i];
    const std::string number = std::to_string(i + 1);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.index, static_cast<int>(i + 1));
    EXPECT_EQ(row.name, "cue_" + number);
    EXPECT_EQ(row.ui_name, "name_cue_" + number);
    EXPECT_TRUE(row.file.starts_with("obj/cue_"));
    EXPECT_TRUE(row.file.ends_with("/" + std::string(row.icon)));
    // Comparing addresses shows that the lookup returns the table's own row, and not merely one
    // with equal values.
    EXPECT_EQ(FindCue(row.name), &row);
  }
  // These are near misses for a lookup that reads the number out of the name: no number, zero, a
  // leading zero, one past the last row, a number too large for a 32-bit int, trailing text,
  // another table's key and a capital letter.
  for (std::string_view missing : {"", "cue_", "cue_0", "cue_01", "cue_126", "cue_99999999999",
                                   "cue_1x", "item_upgrade_1", "Cue_1"}) {
    EXPECT_EQ(FindCue(missing), nullptr) << missing;
  }
}

// The computer opponent draws an order from a range within 1 to 55 and takes a cue of it.
TEST(CueTable, EveryOrderOfTheOpponentsDrawHasACue) {
  // The rows are held to 1 to 55 first, and then each of those orders must have turned up, so the
  // table has neither a stray order nor a hole.
  std::set<int> orders;
  for (const CueRow& row : exl_cue_data) {
    EXPECT_GE(row.order, 1) << row.name;
    EXPECT_LE(row.order, 55) << row.name;
    orders.insert(row.order);
  }
  for (int order = 1; order <= 55; ++order) EXPECT_TRUE(orders.contains(order)) << order;
}

TEST(CueTable, StartersKeepTheirTunedValues) {
  const CueRow& first = *FindCue("cue_1");
  EXPECT_DOUBLE_EQ(first.force, 893077.066683769);
  EXPECT_NEAR(Effective({first.force, first.force_max}), 913077.07, 0.005);
  EXPECT_DOUBLE_EQ(first.aim, 0.141418606014252);
  EXPECT_DOUBLE_EQ(first.spin, 0.0914748405838013);
  EXPECT_DOUBLE_EQ(first.time, 24.7556385097504);
  EXPECT_DOUBLE_EQ(first.angle, 1.41395348672982);
  EXPECT_EQ(first.upgradeItems.back(), 15);
  EXPECT_EQ(first.upgradePriceCash.back(), 10);
  EXPECT_EQ(first.upgradePriceCoin.back(), 0);
  EXPECT_EQ(first.upgradeExp.back(), 30);

  for (std::string_view name : {"cue_1", "cue_2", "cue_3"}) {
    const CueRow& row = *FindCue(name);
    SCOPED_TRACE(name);
    EXPECT_NEAR(row.force_max - row.force, 100000, 1e-6);
    EXPECT_NEAR(row.aim_max - row.aim, 0.06, 1e-12);
    EXPECT_NEAR(row.spin_max - row.spin, 0.05, 1e-12);
    EXPECT_NEAR(row.time_max - row.time, 3, 1e-12);
    // The angle falls as a cue improves, so the difference is taken the other way round from the
    // stats above.
    EXPECT_NEAR(row.angle - row.angle_max, 6.0 / 83.0, 1e-12);
    EXPECT_EQ(row.rank, 1);
    EXPECT_TRUE(row.shop);
    EXPECT_EQ(row.energy, 200);
    EXPECT_EQ(row.repair, 200);
  }
}

TEST(CueTable, EveryStatStaysInsideItsBar) {
  for (const CueRow& row : exl_cue_data) {
    SCOPED_TRACE(row.name);
    const auto stats = BarStats(row);
    for (std::size_t bar = 0; bar < stats.size(); ++bar) {
      EXPECT_GE(stats[bar].first, CUE_DATA_MIN[bar]) << "bar " << bar + 1;
      // The start must lie strictly below the end, or upgrading would change nothing. With the
      // start at or above the minimum and the end at or below the maximum, every value between
      // them stays in the bar too.
      EXPECT_LT(stats[bar].first, stats[bar].second) << "bar " << bar + 1;
      EXPECT_LE(stats[bar].second, CUE_DATA_MAX[bar]) << "bar " << bar + 1;
    }
    EXPECT_LT(row.angle_max, row.angle);
    EXPECT_GT(row.angle_max, row.angle - 0.1);
    // Force is near a million and aim is a fraction of one, so rounding in the sum is far coarser
    // for force and needs the wider tolerance.
    EXPECT_NEAR(row.force, row.force_before + row.force_bonus, 1e-6);
    EXPECT_NEAR(row.aim, row.aim_before + row.aim_bonus, 1e-12);
    EXPECT_GE(row.rank, 1);
    EXPECT_LE(row.rank, 5);
  }
}

TEST(CueTable, HigherRanksAndOrdersPlayStronger) {
  // Ranks index these arrays directly, so there are six places for ranks 1 to 5 and place 0 stays
  // unused.
  std::array<std::array<double, 4>, 6> sums{};
  std::array<int, 6> counts{};
  for (const CueRow& row : exl_cue_data) {
    const auto stats = BarStats(row);
    for (std::size_t bar = 0; bar < stats.size(); ++bar) {
      sums[static_cast<std::size_t>(row.rank)][bar] += Effective(stats[bar]);
    }
    ++counts[static_cast<std::size_t>(row.rank)];
  }
  for (std::size_t rank = 2; rank <= 5; ++rank) {
    // Each rank from 2 up must have rows before its count divides a sum. An empty rank 1 would
    // give 0/0, which is not a number, and the comparison with it would fail as well.
    ASSERT_GT(counts[rank], 0) << "rank " << rank;
    for (std::size_t bar = 0; bar < 4; ++bar) {
      EXPECT_GT(sums[rank][bar] / counts[rank], sums[rank - 1][bar] / counts[rank - 1])
          << "rank " << rank << ", bar " << bar + 1;
    }
  }

  // A stronger computer opponent draws from higher orders, so a higher order never plays weaker
  // than one five below it.
  std::map<int, std::vector<double>> by_order;
  for (const CueRow& row : exl_cue_data) by_order[row.order].push_back(Strength(row));
  // An order without cues would get an empty list from operator[] and a mean of 0/0, which fails
  // every comparison instead of passing unnoticed.
  auto mean = [&](int order) {
    const auto& all = by_order[order];
    double sum = 0;
    for (double s : all) sum += s;
    return sum / static_cast<double>(all.size());
  };
  // The pairs run from 6 against 1 up to 55 against 50. Neighbouring orders are not compared, so
  // they may differ either way.
  for (int order = 6; order <= 55; ++order) EXPECT_GT(mean(order), mean(order - 5)) << order;
  EXPECT_GT(mean(55), 0.8);  // the best cues fill most of the bars
}

TEST(CueTable, UpgradesCostMoreWithRank) {
  std::map<int, const CueRow*> first_of_rank;
  for (const CueRow& row : exl_cue_data) {
    SCOPED_TRACE(row.name);
    // emplace keeps the entry that is already there, so the first row of a rank becomes the model
    // and each later row of that rank must match it. The model row itself is compared with itself.
    const CueRow& model = *first_of_rank.emplace(row.rank, &row).first->second;
    EXPECT_EQ(row.upgradeItems, model.upgradeItems);
    EXPECT_EQ(row.upgradePriceCash, model.upgradePriceCash);
    EXPECT_EQ(row.upgradePriceCoin, model.upgradePriceCoin);
    EXPECT_EQ(row.upgradeExp, model.upgradeExp);
    EXPECT_EQ(row.energy, model.energy);
    EXPECT_EQ(row.repair, model.repair);
    for (std::size_t step = 0; step < 5; ++step) {
      // Each step is priced in one currency: crystals when above 0, else coins.
      EXPECT_NE(row.upgradePriceCash[step] > 0, row.upgradePriceCoin[step] > 0) << step;
      if (step > 0) {
        EXPECT_GT(row.upgradeItems[step], row.upgradeItems[step - 1]) << step;
        EXPECT_GT(row.upgradeExp[step], row.upgradeExp[step - 1]) << step;
      }
    }
  }
  auto total = [](const std::array<int, 5>& list) {
    int sum = 0;
    for (int entry : list) sum += entry;
    return sum;
  };
  // Ranks are held to 1 to 5 by EveryStatStaysInsideItsBar, so five keys mean that all of them are
  // present. For an absent rank, operator[] below would insert a null pointer.
  ASSERT_EQ(first_of_rank.size(), 5u);
  for (int rank = 2; rank <= 5; ++rank) {
    const CueRow& lower = *first_of_rank[rank - 1];
    const CueRow& upper = *first_of_rank[rank];
    SCOPED_TRACE(rank);
    EXPECT_GT(total(upper.upgradeItems), total(lower.upgradeItems));
    EXPECT_GT(total(upper.upgradeExp), total(lower.upgradeExp));
    EXPECT_GT(total(upper.upgradePriceCash), total(lower.upgradePriceCash));
    EXPECT_GT(total(upper.upgradePriceCoin), total(lower.upgradePriceCoin));
    EXPECT_GT(upper.energy, lower.energy);
    EXPECT_GT(upper.repair, lower.repair);
  }
}

// Every cue the shop can list under a price must have one, and every way of selling is used.
TEST(CueTable, ShopCuesCarryAPrice) {
  int coin = 0, crystal = 0, trophy = 0, rent = 0, fragments = 0;
  for (const CueRow& row : exl_cue_data) {
    SCOPED_TRACE(row.name);
    // A trophy price is enough on its own, so such a cue is excused from having a coin or crystal
    // price even when it is in the shop or for rent.
    const bool trophy_cue = row.price_trophy > 0;
    if (!trophy_cue && (row.shop || Rentable(row))) {
      EXPECT_TRUE(row.price_coin > 0 || row.price_crystal > 0);
    }
    if (Rentable(row)) {
      EXPECT_GT(row.trial_price_crystal, 0);
    }
    coin += row.shop && row.price_coin > 0;
    // A shop cue priced in both currencies counts under coins only, so the crystal count proves
    // that some cue is sold for crystals alone.
    crystal += row.shop && row.price_coin == 0 && row.price_crystal > 0;
    trophy += trophy_cue;
    rent += Rentable(row) && row.trial_price_crystal > 0;
    fragments += row.frag > 0;
  }
  EXPECT_GT(coin, 0);
  EXPECT_GT(crystal, 0);
  EXPECT_GT(trophy, 0);
  EXPECT_GT(rent, 0);
  EXPECT_GT(fragments, 0);
}

// Cues other parts of the game hand out by name: they exist and stay out of the shop.
TEST(CueTable, NamedCuesFitTheirRoles) {
  struct Role {
    std::string_view name;
    int min_rank;
    bool sold;
  };
  const std::array<Role, 13> roles{{
      {"cue_1", 1, true},    // every player's first cue
      {"cue_2", 1, true},    // the opponent's fallback
      {"cue_7", 1, true},    // a player's cue before one is chosen
      {"cue_22", 2, true},   // worth a notice to the arena
      {"cue_26", 3, false},  // gift packs
      {"cue_47", 3, false},
      {"cue_65", 3, false},
      {"cue_86", 3, false},
      {"cue_121", 1, false},  // tournament prizes
      {"cue_122", 1, false},
      {"cue_123", 1, false},
      {"cue_124", 1, false},
      {"cue_125", 1, false},  // the login gift
  }};
  for (const Role& role : roles) {
    SCOPED_TRACE(role.name);
    const CueRow* row = FindCue(role.name);
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->rank, role.min_rank);
    // Cues marked as sold are only checked for existence and rank. The checks below apply to those
    // that are handed out.
    if (role.sold) continue;
    EXPECT_FALSE(row->shop);
    EXPECT_FALSE(Rentable(*row));
    EXPECT_EQ(row->price_coin + row->price_crystal + row->price_trophy, 0);
  }
  // The tournaments grow harder from the first to the fourth, and so do their prizes.
  for (int n = 122; n <= 124; ++n) {
    const std::string name = "cue_" + std::to_string(n);
    const std::string below = "cue_" + std::to_string(n - 1);
    EXPECT_GT(Strength(*FindCue(name)), Strength(*FindCue(below))) << name;
  }
}

TEST(CueTable, ChestFragmentsCanMakeTheirCues) {
  // Counts the chests that carry fragments at all. Without it, a table whose chip lists had all
  // been emptied would pass, since the inner loop would have nothing to check.
  int chip_lists = 0;
  for (const ChestRow& chest : exl_chest_data) {
    for (std::string_view name : chest.chipName) {
      SCOPED_TRACE(name);
      const CueRow* row = FindCue(name);
      ASSERT_NE(row, nullptr);
      EXPECT_GT(row->frag, 0);
    }
    chip_lists += !chest.chipName.empty();
  }
  EXPECT_EQ(chip_lists, 3);
}

TEST(ItemTable, RowsAreFoundByNameAndEveryRankHasItsWood) {
  ASSERT_EQ(exl_item_data.size(), 8u);
  for (std::size_t i = 0; i < exl_item_data.size(); ++i) {
    const ItemRow& row = exl_item_data[i];
    EXPECT_EQ(row.index, static_cast<int>(i + 1));
    EXPECT_EQ(FindItem(row.name), &row);
    EXPECT_GT(row.price_coin_sell, 0) << row.name;
  }
  EXPECT_EQ(FindItem("item_upgrade_6"), nullptr);
  EXPECT_EQ(FindItem(""), nullptr);

  std::set<int> ranks;
  for (const CueRow& cue : exl_cue_data) ranks.insert(cue.rank);
  int last_sell = 0;
  // A set walks in ascending order, so each wood is compared with that of the rank below. Starting
  // last_sell at 0 makes the first price positive too.
  for (int rank : ranks) {
    const ItemRow* wood = FindItem("item_upgrade_" + std::to_string(rank));
    ASSERT_NE(wood, nullptr) << rank;
    EXPECT_GT(wood->price_coin_sell, last_sell) << rank;  // a rarer wood sells for more
    last_sell = wood->price_coin_sell;
  }
}

TEST(HeadTable, EveryHeadNumberOnceAndOnlyTheLastHidden) {
  ASSERT_EQ(exl_head_icon.size(), 23u);
  std::set<int> indexes;
  for (std::size_t i = 0; i < exl_head_icon.size(); ++i) {
    const HeadIconRow& row = exl_head_icon[i];
    SCOPED_TRACE(row.name);
    // insert reports false for a number seen before. With 23 rows and numbers held to 1 to 23, no
    // repeat also means no gap.
    EXPECT_TRUE(indexes.insert(row.index).second);
    EXPECT_GE(row.index, 1);
    EXPECT_LE(row.index, 23);
    EXPECT_FALSE(row.icon.empty());
    EXPECT_EQ(row.hideInStore, i + 1 == exl_head_icon.size());
    // Heads 9 and 10 are every player's from the start; the others cost something.
    const bool free = row.price_cash == 0 && row.price_coin == 0;
    EXPECT_EQ(free, row.index == 9 || row.index == 10);
  }
}

TEST(ChestTable, ListsPairUpAndEveryEntryCanCome) {
  ASSERT_EQ(exl_chest_data.size(), 6u);
  for (const ChestRow& chest : exl_chest_data) {
    SCOPED_TRACE(chest.name);
    EXPECT_EQ(FindChest(chest.name), &chest);
    EXPECT_GE(chest.rank, 1);
    EXPECT_LE(chest.rank, 3);
    ASSERT_FALSE(chest.coinCount.empty());
    // The rate and count lists are parallel, so one place in each describes the same prize. Item
    // and chip lists may be empty, but every chest must hold coins.
    EXPECT_EQ(chest.coinRate.size(), chest.coinCount.size());
    EXPECT_EQ(chest.itemRate.size(), chest.itemName.size());
    EXPECT_EQ(chest.itemCount.size(), chest.itemName.size());
    EXPECT_EQ(chest.chipRate.size(), chest.chipName.size());
    for (double rate : chest.coinRate) EXPECT_GT(rate, 0);
    for (double rate : chest.itemRate) EXPECT_GT(rate, 0);
    for (double rate : chest.chipRate) EXPECT_GT(rate, 0);
    for (int coins : chest.coinCount) EXPECT_GT(coins, 0);
    for (int count : chest.itemCount) EXPECT_GT(count, 0);
    for (std::string_view item : chest.itemName) EXPECT_NE(FindItem(item), nullptr) << item;
    if (chest.name.starts_with("chest_daily_")) {
      EXPECT_TRUE(chest.chipName.empty());
    }
  }
  EXPECT_EQ(FindChest("chest_4"), nullptr);
  EXPECT_EQ(FindChest("chest1"), nullptr);  // the record's counter key, not a row
}

TEST(ChestTable, DisplayShowsTheBestCoinsOfEachBoughtChest) {
  for (int n = 1; n <= 3; ++n) {
    const ChestRow* chest = FindChest("chest_" + std::to_string(n));
    ASSERT_NE(chest, nullptr) << n;
    // high_coin has one place per bought chest in number order, so chest_1 is at 0.
    // std::ranges::max needs a list that is not empty, which the case above asserts for every
    // chest.
    EXPECT_EQ(exl_chest_h_data.high_coin[static_cast<std::size_t>(n - 1)],
              std::ranges::max(chest->coinCount))
        << n;
    EXPECT_EQ(chest->rank, n);
  }
}

}  // namespace
}  // namespace game
