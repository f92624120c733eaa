#pragma once
// The tables of offers and games of luck: crystal prices, product offers by channel, the prize
// wheels and the odd-or-even game.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace game {

// exl_price: crystal prices by key ("sd_1", "chest_2_3", ...).
struct CrystalPrice {
  std::string_view key;
  int price = 0;
  std::string_view type;  // "money"
};
extern const std::span<const CrystalPrice> exl_price;
std::optional<int> CrystalPriceOf(std::string_view key);

// A product offer taken through the store.
struct IapOffer {
  int id = 0;
  double count = 0;        // crystals or coins given
  std::string_view price;  // text id of the price label
  int vipexp = 0;
  int more = 0;
  std::string_view icon;
  bool duandai = false;
};

// Coins bought with crystals at once, no store involved.
struct CoinExchange {
  double coins = 0;
  double crystals = 0;
};

using GoldEntry = std::variant<IapOffer, CoinExchange>;

struct GiftItem {
  std::string_view kind;  // "crystal" or "gold"
  double amount = 0;
};

struct GiftPack {
  std::optional<int> id;  // an entry without one is never on offer
  int packType = 0;       // 1 cue with money, 2 cue with a head, 3 limited money
  std::string_view title, graph, price, price_org;
  int vipexp = 0;
  double time_delay_h = 0, time_last_h = 0, time_round_h = 0;  // the offer window, hours
  std::string_view car_name;                                   // kinds 1 and 2
  std::array<GiftItem, 2> items{};                             // kind 1: crystals, then coins
  int icon_num = 0;                                            // kind 2: head number
  double coin = 0, cash = 0;                                   // kind 3: coins, crystals
  int limit = 0;                                               // kind 3
};

struct SpinOffer {
  int id = 0;
  std::string_view title, price;
  int vipexp = 0;
};

struct CoinsPack {
  int id = 0;
  double count = 0;
  std::string_view price;
  int vipexp = 0;
  double times = 0;
};

struct PriceData {
  std::span<const IapOffer> iap_crystal;
  std::span<const GoldEntry> iap2_gold;
  std::span<const GiftPack> car_pack;
  SpinOffer spin;
  CoinsPack coins_packs;
};

// exl_price_data: one row for each product row 1 to 3 of the channels.
extern const std::array<PriceData, 3> exl_price_data;
const PriceData& PriceRow(int iap_index);  // 1 to 3

// exl_spin_data: the two prize wheels, twelve sectors each; sector k sits at (k - 1) x 30 degrees.
struct SpinSector {
  std::string_view text;   // a label with "_" is an image symbol, else plain text
  double coins = 0;        // the reward when `thing` is empty
  std::string_view thing;  // "item_..." (one piece) or "chest1" to "chest3"
  double probability = 0;
};
struct SpinWheel {
  std::string_view key;  // "spin_reward" or "spin_reward_golden"
  std::array<SpinSector, 12> sectors{};
};
extern const std::array<SpinWheel, 2> exl_spin_data;
const SpinWheel* FindWheel(std::string_view key);

// exl_single_double and exl_single_double_2: the odd-or-even game, by stake 1 to 3 and guess
// 1 to 4 (arrays from 0).
struct SingleDouble {
  std::array<std::array<double, 4>, 3> reward{};
  std::array<std::array<std::string_view, 4>, 3> text{};
};
struct SingleDoubleLuck {
  std::array<std::array<double, 4>, 3> get{};
  std::array<std::array<std::span<const double>, 4>, 3> exp{};
  double expi = 0;
};
extern const SingleDouble exl_single_double;
extern const SingleDoubleLuck exl_single_double_2;

}  // namespace game
