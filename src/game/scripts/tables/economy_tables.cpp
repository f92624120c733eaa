#include "game/scripts/tables/economy_tables.h"

namespace game {
namespace {

// clang-format off
constexpr std::array<CrystalPrice, 9> kCrystalPrices{{
    {"sd_1",       2, "money"},
    {"sd_2",       4, "money"},
    {"sd_3",       8, "money"},
    {"chest_1_1", 10, "money"},
    {"chest_1_3", 25, "money"},
    {"chest_2_1", 25, "money"},
    {"chest_2_3", 70, "money"},
    {"chest_3_1", 50, "money"},
    {"chest_3_3", 140, "money"},
}};
// clang-format on

// What every gift pack shows, and when it is on offer: from hour delay_h to hour last_h of every
// round of round_h hours on the player's gift clock.
struct PackFace {
  int id = 0;
  std::string_view title, graph, price, price_org;
  int vipexp = 0;
};
struct PackWindow {
  double delay_h = 0, last_h = 0, round_h = 0;
};

constexpr GiftPack MakePack(const PackFace& face, const PackWindow& window, int pack_type) {
  GiftPack pack;
  pack.id = face.id;
  pack.packType = pack_type;
  pack.title = face.title;
  pack.graph = face.graph;
  pack.price = face.price;
  pack.price_org = face.price_org;
  pack.vipexp = face.vipexp;
  pack.time_delay_h = window.delay_h;
  pack.time_last_h = window.last_h;
  pack.time_round_h = window.round_h;
  return pack;
}

// Coins and crystals, taken at most `limit` times.
constexpr GiftPack MoneyPack(const PackFace& face, const PackWindow& window, double coin,
                             double cash, int limit) {
  GiftPack pack = MakePack(face, window, 3);
  pack.coin = coin;
  pack.cash = cash;
  pack.limit = limit;
  return pack;
}

// A cue with crystals and coins; on offer until the cue is owned.
constexpr GiftPack CueMoneyPack(const PackFace& face, const PackWindow& window,
                                std::string_view cue, double crystals, double coins) {
  GiftPack pack = MakePack(face, window, 1);
  pack.car_name = cue;
  pack.items = {{{"crystal", crystals}, {"gold", coins}}};
  return pack;
}

// A cue with a head icon; on offer until the cue is owned.
constexpr GiftPack CueHeadPack(const PackFace& face, const PackWindow& window, std::string_view cue,
                               int head) {
  GiftPack pack = MakePack(face, window, 2);
  pack.car_name = cue;
  pack.icon_num = head;
  return pack;
}

// An empty place, never on offer. Each pack list ends with one, held for the next pack, so adding
// that pack moves no other: the limited packs are counted by their place.
constexpr GiftPack kNoPack{};

// Row 1: the channels "android_ck" and "android_check".

// clang-format off
constexpr std::array<IapOffer, 6> kRow1Crystal{{
    {1,   10, "PRICE_CN_1",     6,   0, "iap_z_lv1", false},
    {2,   80, "PRICE_CN_5",    30,   5, "iap_z_lv2", false},
    {3,  200, "PRICE_CN_10",   68,  20, "iap_z_lv3", false},
    {4,  540, "PRICE_CN_20",  128,  80, "iap_z_lv4", true},
    {5, 1700, "PRICE_CN_50",  328, 200, "iap_z_lv5", false},
    {6, 4500, "PRICE_CN_100", 648, 500, "iap_z_lv6", false},
}};

constexpr std::array<GoldEntry, 6> kRow1Gold{{
    IapOffer{ 7,    8000, "PRICE_CN_1",     6,      0, "iap_z_lv1", false},
    IapOffer{ 8,   70000, "PRICE_CN_5",    30,  10000, "iap_z_lv2", true},
    IapOffer{ 9,  180000, "PRICE_CN_10",   68,  20000, "iap_z_lv3", true},
    IapOffer{10,  450000, "PRICE_CN_20",  128,  50000, "iap_z_lv4", false},
    IapOffer{11, 1500000, "PRICE_CN_50",  328, 200000, "iap_z_lv5", false},
    IapOffer{12, 3700000, "PRICE_CN_100", 648, 500000, "iap_z_lv6", false},
}};

constexpr std::array<GiftPack, 6> kRow1Packs{{
    MoneyPack(   {20, "ad_super", "giftbg_lv7", "PRICE_CN_30",  "",             60}, {0, 144, 168}, 70000, 80, 1),
    CueMoneyPack({13, "adtext1",  "giftbg_lv1", "PRICE_CN_12",  "PRICE_CN_30",  12}, {24, 72, 120}, "cue_26",  10,   8000),
    CueMoneyPack({14, "adtext2",  "giftbg_lv3", "PRICE_CN_30",  "",             30}, {0, 24, 48},   "cue_47",  20,  36000),
    CueMoneyPack({15, "adtext3",  "giftbg_lv3", "PRICE_CN_60",  "PRICE_CN_40",  68}, {0, 48, 96},   "cue_65",  56,  96000),
    CueMoneyPack({16, "adtext4",  "giftbg_lv4", "PRICE_CN_120", "",            128}, {0, 144, 216}, "cue_86", 160, 260000),
    kNoPack,
}};
// clang-format on

// Rows 2 and 3 sell the same goods at the price points of their stores. The VIP points of an
// offer follow its price point, so a player climbs the VIP levels alike in every store.
struct PricePoints {
  std::string_view tier1, tier2, tier5, tier10, tier20, tier50, tier100;
};
constexpr PricePoints kDollarPoints{"PRICE_USD_0_99", "PRICE_USD_1_99",  "PRICE_USD_4_99",
                                    "PRICE_USD_9_99", "PRICE_USD_19_99", "PRICE_USD_49_99",
                                    "PRICE_USD_99_99"};
constexpr PricePoints kYuanPoints{"PRICE_CN_6",   "PRICE_CN_12",  "PRICE_CN_30", "PRICE_CN_68",
                                  "PRICE_CN_128", "PRICE_CN_328", "PRICE_CN_648"};

// A crystal is worth some 850 coins; bigger offers add more on top (`more`).
// clang-format off
constexpr std::array<IapOffer, 6> CrystalOffers(const PricePoints& p) {
  return {{
      {1,   12, p.tier1,     6,   0, "iap_z_lv1", false},
      {2,   70, p.tier5,    30,  10, "iap_z_lv2", false},
      {3,  160, p.tier10,   68,  40, "iap_z_lv3", false},
      {4,  330, p.tier20,  128,  90, "iap_z_lv4", true},
      {5,  900, p.tier50,  328, 300, "iap_z_lv5", false},
      {6, 2000, p.tier100, 648, 800, "iap_z_lv6", false},
  }};
}

// The exchanges trade crystals a little below the coin offers of the same size, so buying coins
// stays the better deal and the exchange is there for crystals already held.
constexpr std::array<GoldEntry, 9> GoldOffers(const PricePoints& p) {
  return {{
      IapOffer{ 7,   10000, p.tier1,     6,       0, "iap_z_lv1", false},
      IapOffer{ 8,   60000, p.tier5,    30,   10000, "iap_z_lv2", true},
      IapOffer{ 9,  140000, p.tier10,   68,   40000, "iap_z_lv3", true},
      IapOffer{10,  300000, p.tier20,  128,  100000, "iap_z_lv4", false},
      IapOffer{11,  850000, p.tier50,  328,  350000, "iap_z_lv5", false},
      IapOffer{12, 2000000, p.tier100, 648, 1000000, "iap_z_lv6", false},
      CoinExchange{  7500,  10},
      CoinExchange{ 40000,  50},
      CoinExchange{170000, 200},
  }};
}

// The money pack comes first: the arena offers place 1 to a player who ran short of coins. The
// money packs of cue_65 and cue_86 alternate with head packs over the same round, so these cues
// are always on offer in one form; the head pack of cue_86 carries the head the shop never lists.
constexpr std::array<GiftPack, 8> GiftPacks(const PricePoints& p) {
  return {{
      MoneyPack(   {20, "ad_super", "giftbg_lv7", p.tier5,  "",        60}, {0, 144, 168}, 120000, 140, 1),
      CueMoneyPack({13, "adtext1",  "giftbg_lv1", p.tier2,  p.tier5,   12}, {24, 72, 120},  "cue_26",  15,  12000),
      CueMoneyPack({14, "adtext2",  "giftbg_lv3", p.tier5,  p.tier10,  30}, {0, 24, 48},    "cue_47",  40,  40000),
      CueMoneyPack({15, "adtext3",  "giftbg_lv3", p.tier10, p.tier20,  68}, {0, 48, 96},    "cue_65",  90, 110000),
      CueMoneyPack({16, "adtext4",  "giftbg_lv4", p.tier20, p.tier50, 128}, {0, 144, 216},  "cue_86", 220, 320000),
      CueHeadPack( {19, "adtext6",  "giftbg_lv5", p.tier5,  p.tier10,  30}, {48, 96, 96},   "cue_65",  4),
      CueHeadPack( {21, "adtext7",  "giftbg_lv6", p.tier20, p.tier50, 128}, {144, 216, 216}, "cue_86", 21),
      kNoPack,
  }};
}
// clang-format on

constexpr SpinOffer GoldenSpin(std::string_view price) {
  return {17, "adtext5", price, 6};
}

// A one-time pack that doubles the coins of its price point ("100%" more).
constexpr CoinsPack CoinPack(std::string_view price) {
  return {18, 40000, price, 12, 1};
}

constexpr std::array<IapOffer, 6> kRow2Crystal = CrystalOffers(kDollarPoints);
constexpr std::array<GoldEntry, 9> kRow2Gold = GoldOffers(kDollarPoints);
constexpr std::array<GiftPack, 8> kRow2Packs = GiftPacks(kDollarPoints);

constexpr std::array<IapOffer, 6> kRow3Crystal = CrystalOffers(kYuanPoints);
constexpr std::array<GoldEntry, 9> kRow3Gold = GoldOffers(kYuanPoints);
constexpr std::array<GiftPack, 8> kRow3Packs = GiftPacks(kYuanPoints);

constexpr int kDefaultPriceRow = 2;  // the row of every channel without one of its own

// clang-format off
constexpr std::array<double, 3> kFirstRightGuess{1, 1, 2};  // 1 twice as likely as 2
constexpr std::array<double, 1> kSecondRightGuess{5};
constexpr std::array<double, 1> kThirdRightGuess{10};
constexpr std::array<double, 1> kFourthRightGuess{0};
constexpr std::array<std::span<const double>, 4> kLuckSteps{
    kFirstRightGuess, kSecondRightGuess, kThirdRightGuess, kFourthRightGuess};
// clang-format on

}  // namespace

constexpr std::span<const CrystalPrice> exl_price = kCrystalPrices;

std::optional<int> CrystalPriceOf(std::string_view key) {
  for (const CrystalPrice& row : kCrystalPrices) {
    if (row.key == key) return row.price;
  }
  return std::nullopt;
}

constexpr std::array<PriceData, 3> exl_price_data{{
    {kRow1Crystal,
     kRow1Gold,
     kRow1Packs,
     {17, "adtext5", "PRICE_CN_6", 6},
     {18, 48000, "PRICE_CN_12", 12, 1}},
    {kRow2Crystal, kRow2Gold, kRow2Packs, GoldenSpin(kDollarPoints.tier1),
     CoinPack(kDollarPoints.tier2)},
    {kRow3Crystal, kRow3Gold, kRow3Packs, GoldenSpin(kYuanPoints.tier1),
     CoinPack(kYuanPoints.tier2)},
}};

const PriceData& PriceRow(int iap_index) {
  if (iap_index < 1 || iap_index > static_cast<int>(exl_price_data.size())) {
    iap_index = kDefaultPriceRow;
  }
  return exl_price_data[static_cast<std::size_t>(iap_index - 1)];
}

// clang-format off
constexpr std::array<SpinWheel, 2> exl_spin_data{{
    {"spin_reward", {{
        {"10K",      10000, "",               0},
        {"200",        200, "",               0.2},
        {"box_lv1",      0, "chest1",         0.02},
        {"500",        500, "",               0.1},
        {"wood_lv2",     0, "item_upgrade_2", 0.2},
        {"1000",      1000, "",               0.05},
        {"wood_lv1",     0, "item_upgrade_1", 0.2},
        {"2000",      2000, "",               0.03},
        {"20K",      20000, "",               0},
        {"5000",      5000, "",               0.03},
        {"box_lv2",      0, "chest2",         0.02},
        {"wood_lv3",     0, "item_upgrade_3", 0.15},
    }}},
    {"spin_reward_golden", {{
        {"100K",    100000, "",               0.01},
        {"5000",      5000, "",               0.1},
        {"box_lv2",      0, "chest2",         0.1},
        {"wood_lv5",     0, "item_upgrade_5", 0.2},
        {"200K",    200000, "",               0.02},
        {"8000",      8000, "",               0.1},
        {"wood_lv4",     0, "item_upgrade_4", 0.2},
        {"20K",      20000, "",               0.05},
        {"50K",      50000, "",               0.1},
        {"75K",      75000, "",               0.02},
        {"box_lv3",      0, "chest3",         0.05},
        {"2000",      2000, "",               0.05},
    }}},
}};
// clang-format on

const SpinWheel* FindWheel(std::string_view key) {
  for (const SpinWheel& wheel : exl_spin_data) {
    if (wheel.key == key) return &wheel;
  }
  return nullptr;
}

// clang-format off
constexpr SingleDouble exl_single_double{
    .reward = {{{ 1000,  10000,  50000,  100000},
                {10000,  50000, 200000,  500000},
                {50000, 200000, 500000, 1000000}}},
    .text = {{{"1000",  "10000", "50000", "100K"},
              {"10000", "50000", "200K",  "500K"},
              {"50000", "200k",  "500K",  "1M"}}},
};

// The third and fourth guess share a threshold, so a series that gets its third guess right
// also gets its fourth.
constexpr SingleDoubleLuck exl_single_double_2{
    .get = {{{0,  20,  1000,  1000},
             {3, 100,  5000,  5000},
             {7, 200, 10000, 10000}}},
    .exp = {kLuckSteps, kLuckSteps, kLuckSteps},
    .expi = 0,
};
// clang-format on

}  // namespace game
