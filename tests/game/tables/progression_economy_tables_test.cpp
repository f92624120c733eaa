/*
 * Checks the tables behind cities, levels, achievements, daily tasks, gifts, wheels, shop prices
 * and the odd-or-even game. Most cases pair a rule about numbering or growth with exact values at
 * the edges, so that both a shifted row and a changed number show. The economy cases go through
 * PriceRow, which counts rows from 1, and use small helpers to count wheel tickets, gather product
 * ids and judge pack contents. Names that lead into other tables are resolved there, which means
 * that a change to a cue or head can fail a case here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <variant>

#include "game/scripts/tables/cue_table.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/scripts/tables/head_icon_table.h"
#include "game/scripts/tables/level_table.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

// Readers place rows by their number, so the numbers must run from 1 without gaps.
TEST(LevelTable, RowsAreNumberedFromOneAndFoundByIndex) {
  // The size is asserted first because the bounds below depend on it: with seven cities, 0 and 8
  // are the nearest numbers outside the table and must find nothing.
  ASSERT_EQ(exl_level_data.size(), 7u);
  for (std::size_t i = 0; i < exl_level_data.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    EXPECT_EQ(exl_level_data[i].index, index);
    EXPECT_EQ(FindLevel(index), &exl_level_data[i]) << "city " << index;
  }
  EXPECT_EQ(FindLevel(0), nullptr);
  EXPECT_EQ(FindLevel(8), nullptr);

  ASSERT_EQ(exl_tournament_data.size(), 4u);
  for (std::size_t i = 0; i < exl_tournament_data.size(); ++i) {
    EXPECT_EQ(exl_tournament_data[i].index, static_cast<int>(i) + 1);
    // The second tournament prize is a cue given by name, so it has to resolve in the cue table.
    EXPECT_NE(FindCue(exl_tournament_data[i].prize_2), nullptr) << exl_tournament_data[i].prize_2;
  }
}

// A city's winner must come out ahead of the fee, and each city must ask for at least the level
// and stakes of the one before, or the city page's gates make no sense.
TEST(LevelTable, CitiesClimbInStakesAndLevel) {
  for (std::size_t i = 0; i < exl_level_data.size(); ++i) {
    const LevelData& city = exl_level_data[i];
    EXPECT_GT(city.prize, city.fee) << city.name;
    EXPECT_GE(city.call_mode, CALL_NONE);
    EXPECT_LE(city.call_mode, CALL_ALL);
    // The first city has nothing before it, so only its own prize and call mode are checked; going
    // on would index before the start of the table.
    if (i == 0) continue;
    const LevelData& before = exl_level_data[i - 1];
    EXPECT_GT(city.fee, before.fee) << city.name;
    // Level limit and call mode may stay the same from one city to the next, while the fee has to
    // rise each time.
    EXPECT_GE(city.grade_limi, before.grade_limi) << city.name;
    EXPECT_GE(city.call_mode, before.call_mode) << city.name;
  }
}

TEST(ProgressionTables, GradeThresholdsAndRewardsAtTheEdges) {
  struct Case {
    int level, exp, reward;
  };
  // Level n sits at place n - 1. The four thresholds all fit 50 times the level squared: 50 * 20 *
  // 20 = 20000 and 50 * 21 * 21 = 22050. Levels 20 and 21 also stand on both sides of the step in
  // reward from 100 to 200.
  for (const Case& c :
       {Case{1, 50, 100}, Case{20, 20000, 100}, Case{21, 22050, 200}, Case{100, 500000, 500}}) {
    EXPECT_EQ(exl_grade_data.exp[c.level - 1], c.exp) << "level " << c.level;
    EXPECT_EQ(exl_grade_data.reward[c.level - 1], c.reward) << "level " << c.level;
  }
  // Strict growth keeps every level reachable on its own: with two equal thresholds, one amount of
  // experience would meet both.
  for (std::size_t n = 1; n < exl_grade_data.exp.size(); ++n) {
    EXPECT_GT(exl_grade_data.exp[n], exl_grade_data.exp[n - 1]) << "level " << n + 1;
  }
}

// Every city the match end and the city page name must have its experience and its achievement.
TEST(ProgressionTables, EveryCityHasMatchExperienceAndAnAchievement) {
  // Equal sizes have to be certain before a city's number is used as an index into the win and
  // lose lists.
  ASSERT_EQ(exl_simple_data.tourna_win.size(), exl_level_data.size());
  for (const LevelData& city : exl_level_data) {
    const auto i = static_cast<std::size_t>(city.index - 1);
    EXPECT_GT(exl_simple_data.tourna_win[i], exl_simple_data.tourna_lose[i]) << city.name;
    EXPECT_NE(FindAchv("A_TOURNA_" + std::to_string(city.index)), nullptr) << city.name;
  }
}

TEST(ProgressionTables, AchievementsAreNumberedOneToFortySevenWithoutGaps) {
  ASSERT_EQ(exl_achv_data.size(), 47u);
  std::set<std::string_view> keys;
  for (std::size_t i = 0; i < exl_achv_data.size(); ++i) {
    const AchvRow& row = exl_achv_data[i];
    EXPECT_EQ(row.m_index, static_cast<int>(i) + 1);
    EXPECT_EQ(row.m_info, "achivtxt_" + std::to_string(row.m_index));
    EXPECT_EQ(row.m_reward_type, "exp");
    EXPECT_GT(row.m_condition, 0) << row.m_text;
    EXPECT_EQ(FindAchv(row.m_text), &row) << row.m_text;
    keys.insert(row.m_text);
  }
  EXPECT_EQ(keys.size(), exl_achv_data.size());
  // A_WIN_5 is the last of its family, so the next number must find nothing rather than run on
  // into the following family.
  EXPECT_EQ(FindAchv("A_WIN_6"), nullptr);
}

// The first and last member of every family, where a miscount of members shows.
TEST(ProgressionTables, AchievementFamiliesSitInOrderWithTheirConditionsAndRewards) {
  struct Case {
    std::string_view key;
    int index;
    double condition;
    int reward;
  };
  // Each family begins one after the last member of the family before it: A_WIN ends at 5 and
  // A_CLEAR starts at 6, and so on up to 47. A row added to or removed from a family therefore
  // shifts every family after it.
  const Case cases[] = {
      {"A_WIN_1", 1, 1, 10},         {"A_WIN_5", 5, 10000, 50000},
      {"A_CLEAR_1", 6, 1, 100},      {"A_CLEAR_4", 9, 200, 50000},
      {"A_COMBO_1", 10, 2, 10},      {"A_COMBO_3", 12, 8, 1000},
      {"A_STREAK_1", 13, 2, 100},    {"A_STREAK_4", 16, 50, 50000},
      {"A_MORE_1", 17, 2, 100},      {"A_MORE_3", 19, 5, 10000},
      {"A_POT_1", 20, 50, 100},      {"A_POT_4", 23, 20000, 50000},
      {"A_TOURNA_1", 24, 1, 10},     {"A_TOURNA_7", 30, 1, 20000},
      {"A_CUE_1", 31, 2, 100},       {"A_CUE_4", 34, 30, 20000},
      {"A_CHIP_1", 35, 1000, 100},   {"A_CHIP_5", 39, 10000000, 50000},
      {"A_TOURNAMENT_1", 40, 1, 10}, {"A_TOURNAMENT_4", 43, 1, 10000},
      {"A_TOURNACUP_1", 44, 1, 500}, {"A_TOURNACUP_4", 47, 1, 50000},
  };
  for (const Case& c : cases) {
    const AchvRow* row = FindAchv(c.key);
    ASSERT_NE(row, nullptr) << c.key;
    EXPECT_EQ(row->m_index, c.index) << c.key;
    EXPECT_EQ(row->m_condition, c.condition) << c.key;
    EXPECT_EQ(row->m_reward_count, c.reward) << c.key;
  }
}

TEST(ProgressionTables, DailyTasksAreNumberedOneToEighteen) {
  ASSERT_EQ(exl_daily_data.size(), 18u);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < exl_daily_data.size(); ++i) {
    const DailyRow& row = exl_daily_data[i];
    EXPECT_EQ(row.index, static_cast<int>(i) + 1);
    EXPECT_GT(row.target, 0) << row.name;
    EXPECT_GT(row.rewards_coin, 0) << row.name;
    // The two names are used as the ends of a numeric range, so a new target has to be numbered
    // between them to be accepted.
    EXPECT_GE(row.goto_type, GO_TO_PK) << row.name;
    EXPECT_LE(row.goto_type, GO_TO_PK_CITY) << row.name;
    EXPECT_EQ(FindDaily(row.name), &row) << row.name;
    names.insert(row.name);
  }
  EXPECT_EQ(names.size(), exl_daily_data.size());
  // The counters that other rules advance by name.
  for (std::string_view name : {"daily_task_buy_cue", "daily_task_spin", "daily_task_openchest",
                                "daily_task_entry_fee", "daily_task_upgrade"}) {
    EXPECT_NE(FindDaily(name), nullptr) << name;
  }
}

// The login gift ends for good when its cue is owned, so the cue must come last and exist.
TEST(ProgressionTables, LoginGiftPaysRisingCoinsThenTheClosingCue) {
  // The bound leaves out the last day, which is the cue and is checked after the loop. Writing it
  // as day + 1 < size also avoids an unsigned wrap on an empty list.
  for (std::size_t day = 0; day + 1 < exl_login_data.size(); ++day) {
    EXPECT_EQ(exl_login_data[day].kind, "chip") << "day " << day + 1;
    if (day > 0) {
      EXPECT_GT(exl_login_data[day].chips, exl_login_data[day - 1].chips);
    }
  }
  EXPECT_EQ(exl_login_data.back().kind, "cue");
  EXPECT_EQ(exl_login_data.back().cue, "cue_125");
  EXPECT_NE(FindCue(exl_login_data.back().cue), nullptr);
}

TEST(ProgressionTables, VipLevelsRiseFromNothing) {
  // The place in the list is the VIP level, so the front row is level 0, a player without
  // benefits.
  const VipRow& none = exl_vip_data.front();
  EXPECT_EQ(none.exp, 0);
  EXPECT_FALSE(none.ad);
  EXPECT_EQ(none.scoreOff + none.shopOff + none.freeBonus + none.prize, 0);
  for (std::size_t level = 1; level < exl_vip_data.size(); ++level) {
    const VipRow& row = exl_vip_data[level];
    const VipRow& below = exl_vip_data[level - 1];
    EXPECT_GT(row.exp, below.exp) << "level " << level;
    // For a bool, not falling means that once a level has ad set, every higher level has it too.
    EXPECT_GE(row.ad, below.ad) << "level " << level;
    EXPECT_GT(row.shopOff, below.shopOff) << "level " << level;
    // Staying under 1 keeps the shop reduction short of the whole price at the top level as well.
    EXPECT_LT(row.shopOff, 1) << "level " << level;
    EXPECT_GT(row.scoreOff, below.scoreOff) << "level " << level;
    EXPECT_GT(row.freeBonus, below.freeBonus) << "level " << level;
    EXPECT_GT(row.prize, below.prize) << "level " << level;
  }
}

TEST(ProgressionTables, NamePoolHoldsAHundredNamesWearingHeadsOneToEight) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < exl_names.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    EXPECT_EQ(exl_names[i].name, "playername" + std::to_string(n));
    // Heads go round in eights: name 8 wears head 8, name 9 starts again at 1, and name 100 gives
    // 99 % 8 + 1 = 4.
    EXPECT_EQ(exl_names[i].head, (n - 1) % 8 + 1) << exl_names[i].name;
    names.insert(exl_names[i].name);
  }
  EXPECT_EQ(names.size(), 100u);
  EXPECT_EQ(exl_names.back().name, "playername100");
  EXPECT_EQ(exl_names.back().head, 4);
}

int Tickets(const SpinWheel& wheel) {
  int tickets = 0;
  for (const SpinSector& sector : wheel.sectors) {
    // The product is cut, not rounded, and binary fractions can land just below a whole number:
    // 0.29 * 100 is 28.999..., which gives 28 tickets. Probabilities that add up to 1 on paper can
    // therefore still leave a wheel short, so the tickets are counted instead.
    tickets += static_cast<int>(std::floor(100 * sector.probability));
  }
  return tickets;
}

// The draw gives each sector floor(100 p) tickets; a wheel short of 100 would shift every chance.
TEST(EconomyTables, BothWheelsHoldExactlyOneHundredTickets) {
  for (std::string_view key : {"spin_reward", "spin_reward_golden"}) {
    const SpinWheel* wheel = FindWheel(key);
    ASSERT_NE(wheel, nullptr) << key;
    EXPECT_EQ(Tickets(*wheel), 100) << key;
    for (const SpinSector& sector : wheel->sectors) {
      // A prize that is a thing shows as an image symbol, a coin prize as its amount.
      EXPECT_EQ(sector.thing.empty(), sector.text.find('_') == std::string_view::npos)
          << key << " " << sector.text;
      // Only coin prizes need an amount, since a prize that is a thing is named by its own field.
      if (sector.thing.empty()) {
        EXPECT_GT(sector.coins, 0) << key << " " << sector.text;
      }
    }
  }
  EXPECT_EQ(FindWheel("spin_reward_silver"), nullptr);
}

// Returns the distinct ids of a row and sets offers to how many were added in all. The set drops
// repeats while offers counts them, so the two numbers agree exactly when no id is used twice.
std::set<int> ProductIds(const PriceData& row, int& offers) {
  std::set<int> ids;
  offers = 0;
  auto add = [&](int id) {
    ids.insert(id);
    ++offers;
  };
  for (const IapOffer& offer : row.iap_crystal) add(offer.id);
  for (const GoldEntry& entry : row.iap2_gold) {
    // The gold list mixes purchases with crystal exchanges. get_if gives null for an exchange,
    // which has no product id to collect.
    if (const auto* offer = std::get_if<IapOffer>(&entry)) add(offer->id);
  }
  for (const GiftPack& pack : row.car_pack) {
    if (pack.id) add(*pack.id);
  }
  add(row.spin.id);
  add(row.coins_packs.id);
  return ids;
}

TEST(EconomyTables, ProductIdsAreUniqueWithinEachRowAndTheGoldenSpinIsSeventeen) {
  for (int r = 1; r <= 3; ++r) {
    const PriceData& row = PriceRow(r);
    EXPECT_EQ(&row, &exl_price_data[static_cast<std::size_t>(r - 1)]);
    int offers = 0;
    const std::set<int> ids = ProductIds(row, offers);
    EXPECT_EQ(static_cast<int>(ids.size()), offers) << "row " << r;
    EXPECT_EQ(ids.count(0), 0u) << "row " << r << ": id 0 grants the fallback coins";
    EXPECT_EQ(row.spin.id, 17) << "row " << r;
    EXPECT_FALSE(row.spin.price.empty()) << "row " << r;
    EXPECT_FALSE(row.coins_packs.price.empty()) << "row " << r;
  }
  // A row number outside 1 to 3 falls back to row 2, which is at place 1 of the table.
  EXPECT_EQ(&PriceRow(0), &exl_price_data[1]);
  EXPECT_EQ(&PriceRow(4), &exl_price_data[1]);
}

// Each row shows priced offers of both currencies; rows 2 and 3 also trade crystals for coins.
TEST(EconomyTables, OffersCarryPricesAndTheOwnRowsHoldExchanges) {
  for (int r = 1; r <= 3; ++r) {
    const PriceData& row = PriceRow(r);
    EXPECT_FALSE(row.iap_crystal.empty()) << "row " << r;
    for (const IapOffer& offer : row.iap_crystal) {
      EXPECT_GT(offer.count, 0) << "row " << r << " id " << offer.id;
      EXPECT_FALSE(offer.price.empty()) << "row " << r << " id " << offer.id;
    }
    int exchanges = 0;
    for (const GoldEntry& entry : row.iap2_gold) {
      if (const auto* offer = std::get_if<IapOffer>(&entry)) {
        EXPECT_GT(offer->count, 0) << "row " << r << " id " << offer->id;
        EXPECT_FALSE(offer->price.empty()) << "row " << r << " id " << offer->id;
      } else {
        const auto& exchange = std::get<CoinExchange>(entry);
        EXPECT_GT(exchange.coins, 0) << "row " << r;
        EXPECT_GT(exchange.crystals, 0) << "row " << r;
        ++exchanges;
      }
    }
    // Row 1 is not required to hold an exchange, so its count is left unchecked.
    if (r > 1) {
      EXPECT_GT(exchanges, 0) << "row " << r;
    }
  }
}

// The same four cues are listed in the cue table's tests as ones that stay out of the shop and
// carry no price. A new pack cue has to be added in both places.
bool IsPackCue(std::string_view cue) {
  return cue == "cue_26" || cue == "cue_47" || cue == "cue_65" || cue == "cue_86";
}

// A head missing from the table counts as not paid, so a pack with a wrong head number fails just
// like one offering a free head.
bool IsPaidHead(int head) {
  for (const HeadIconRow& row : exl_head_icon) {
    if (row.index == head) return row.price_cash > 0 || row.price_coin > 0;
  }
  return false;
}

TEST(EconomyTables, GiftPacksNameTheirCueAndHead) {
  for (int r = 1; r <= 3; ++r) {
    const PriceData& row = PriceRow(r);
    ASSERT_FALSE(row.car_pack.empty()) << "row " << r;
    // The arena offers place 1 to a player short of coins.
    EXPECT_TRUE(row.car_pack.front().id.has_value()) << "row " << r;
    // The list closes with an entry that has no product id, and entries of that sort are skipped
    // in the loop below.
    EXPECT_FALSE(row.car_pack.back().id.has_value()) << "row " << r;
    int head_packs = 0;
    for (std::size_t i = 0; i < row.car_pack.size(); ++i) {
      const GiftPack& pack = row.car_pack[i];
      if (!pack.id) continue;
      const std::string where = "row " + std::to_string(r) + " place " + std::to_string(i + 1);
      EXPECT_FALSE(pack.price.empty()) << where;
      EXPECT_GT(pack.time_round_h, 0) << where;
      // The offer window must lie within one round: it opens at or after the start, closes later
      // than it opens, and ends no later than the round does.
      EXPECT_LE(0, pack.time_delay_h) << where;
      EXPECT_LT(pack.time_delay_h, pack.time_last_h) << where;
      EXPECT_LE(pack.time_last_h, pack.time_round_h) << where;
      switch (pack.packType) {
        case 1:
          EXPECT_TRUE(IsPackCue(pack.car_name)) << where << " " << pack.car_name;
          // The order of the two items is fixed, crystals first and gold second, so swapping them
          // fails even if both amounts are right.
          EXPECT_EQ(pack.items[0].kind, "crystal") << where;
          EXPECT_EQ(pack.items[1].kind, "gold") << where;
          EXPECT_GT(pack.items[0].amount, 0) << where;
          EXPECT_GT(pack.items[1].amount, 0) << where;
          break;
        case 2:
          EXPECT_TRUE(IsPackCue(pack.car_name)) << where << " " << pack.car_name;
          EXPECT_GE(pack.icon_num, 1) << where;
          EXPECT_LE(pack.icon_num, 23) << where;
          EXPECT_TRUE(IsPaidHead(pack.icon_num)) << where << " head " << pack.icon_num;
          ++head_packs;
          break;
        case 3:
          EXPECT_GT(pack.limit, 0) << where;
          // One of the two currencies is enough for this kind of pack, which names no cue and is
          // left out of the cue lookup after the switch.
          EXPECT_GT(pack.coin + pack.cash, 0) << where;
          break;
        default:
          ADD_FAILURE() << where << ": kind " << pack.packType;
      }
      if (pack.packType != 3) {
        EXPECT_NE(FindCue(pack.car_name), nullptr) << where;
      }
    }
    if (r > 1) {
      EXPECT_GT(head_packs, 0) << "row " << r;
    }
  }
}

// For a new player, who owns none of the pack cues and has taken nothing, some pack of the own
// rows is on offer at every minute of the common cycle of all their rounds.
TEST(EconomyTables, SomeGiftPackOfTheOwnRowsIsAlwaysOnOffer) {
  // Wraps the time into the pack's own round and tests the window with both ends included. With a
  // round of 48 hours and a window from 24 to 48, hour 30 is on offer, while hour 50 wraps to hour
  // 2 and is not.
  auto on_offer = [](const GiftPack& pack, std::int64_t seconds) {
    if (!pack.id) return false;
    const auto round = static_cast<std::int64_t>(pack.time_round_h * 3600);
    const std::int64_t s = seconds % round;
    return s >= pack.time_delay_h * 3600 && s <= pack.time_last_h * 3600;
  };
  for (int r = 2; r <= 3; ++r) {
    const PriceData& row = PriceRow(r);
    // The least common multiple of the rounds is the time after which the whole pattern repeats,
    // so checking one such cycle covers all later ones. Rounds of 24 and 36 hours would repeat
    // after 72 hours, or 4320 minutes. Starting from 1 leaves the first round unchanged.
    std::int64_t cycle = 1;
    for (const GiftPack& pack : row.car_pack) {
      if (pack.id) cycle = std::lcm(cycle, static_cast<std::int64_t>(pack.time_round_h));
    }
    int gaps = 0;
    for (std::int64_t minute = 0; minute < cycle * 60; ++minute) {
      bool any = false;
      for (const GiftPack& pack : row.car_pack) any = any || on_offer(pack, minute * 60);
      // Gaps are counted rather than failing at the first one, so a failure tells how many minutes
      // are uncovered.
      gaps += any ? 0 : 1;
    }
    EXPECT_EQ(gaps, 0) << "row " << r;
  }
}

TEST(EconomyTables, ChestsAndOddOrEvenStakesHaveCrystalPrices) {
  for (int chest = 1; chest <= 3; ++chest) {
    const std::string key = "chest_" + std::to_string(chest) + "_";
    const auto one = CrystalPriceOf(key + "1");
    const auto three = CrystalPriceOf(key + "3");
    // Both prices must exist before they are dereferenced in the comparison below.
    ASSERT_TRUE(one && three) << key;
    EXPECT_LT(*three, 3 * *one) << key << ": three chests at once cost less";
  }
  for (int stake = 1; stake <= 3; ++stake) {
    EXPECT_TRUE(CrystalPriceOf("sd_" + std::to_string(stake))) << stake;
  }
  EXPECT_FALSE(CrystalPriceOf("chest_4_1"));
  for (const CrystalPrice& row : exl_price) EXPECT_GT(row.price, 0) << row.key;
}

// The shape the odd-or-even rules rely on: thresholds that never fall within a series, a third and
// fourth guess that share one, rewards that grow with the guess and the stake, and a luck step
// for every right guess.
TEST(EconomyTables, OddOrEvenTablesHaveTheShapeOfTheGame) {
  const SingleDouble& game = exl_single_double;
  const SingleDoubleLuck& luck = exl_single_double_2;
  EXPECT_EQ(luck.expi, 0);
  // A new player's luck starts at expi, so the first threshold at the lowest stake must equal it;
  // a higher one would not yet be reached.
  EXPECT_EQ(luck.get[0][0], luck.expi) << "the first stake-1 guess of a new player is right";
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(luck.get[s][2], luck.get[s][3]) << "stake " << s + 1;
    for (std::size_t k = 0; k < 4; ++k) {
      // Every stake and guess needs at least one luck step to take from. None may be negative, so
      // a right guess can never lower the luck.
      EXPECT_FALSE(luck.exp[s][k].empty()) << "stake " << s + 1 << " guess " << k + 1;
      for (double step : luck.exp[s][k]) EXPECT_GE(step, 0);
      EXPECT_FALSE(game.text[s][k].empty());
      if (k > 0) {
        // Thresholds may stay level from one guess to the next, as the third and fourth do, but
        // the reward must rise each time.
        EXPECT_GE(luck.get[s][k], luck.get[s][k - 1]) << "stake " << s + 1 << " guess " << k + 1;
        EXPECT_GT(game.reward[s][k], game.reward[s][k - 1]);
      }
      if (s > 0) {
        // Between stakes, at the same guess, both the threshold and the reward must rise strictly.
        EXPECT_GT(luck.get[s][k], luck.get[s - 1][k]) << "stake " << s + 1 << " guess " << k + 1;
        EXPECT_GT(game.reward[s][k], game.reward[s - 1][k]);
      }
    }
  }
}

}  // namespace
}  // namespace game
