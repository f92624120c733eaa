#include "game/scripts/tables/cue_table.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

constexpr int kCueCount = 125;

// Text made at compile time, so that a row's names can point into it for the whole run.
struct Label {
  std::array<char, 24> chars{};
  std::size_t size = 0;

  constexpr Label& Add(std::string_view text) {
    for (char c : text) chars[size++] = c;
    return *this;
  }
  constexpr Label& Add(int number, int digits = 1) {
    std::array<char, 8> reversed{};
    int count = 0;
    do {
      reversed[count++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0 || count < digits);
    while (count > 0) chars[size++] = reversed[--count];
    return *this;
  }
  constexpr std::string_view View() const { return {chars.data(), size}; }
};

struct CueLabels {
  Label name, ui_name, icon, file;
};

// Ten cues share one model ("obj/cue_05/...") and differ by their skin.
constexpr CueLabels MakeLabels(int index) {
  const int model = (index - 1) / 10 + 1;
  const int skin = (index - 1) % 10 + 1;
  CueLabels labels;
  labels.name.Add("cue_").Add(index);
  labels.ui_name.Add("name_cue_").Add(index);
  labels.icon.Add("cue_").Add(model).Add("_").Add(skin);
  labels.file.Add("obj/cue_").Add(model, 2).Add("/").Add(labels.icon.View());
  return labels;
}

constexpr auto kLabels = [] {
  std::array<CueLabels, kCueCount + 1> all{};
  for (int index = 1; index <= kCueCount; ++index) all[index] = MakeLabels(index);
  return all;
}();

// What a cue of each rank needs to rise a level; entry k is the step to level k, priced in
// crystals where that entry is above 0 and in coins otherwise.
struct UpgradeCosts {
  std::array<int, 5> items, crystals, coins, exp;
};

// How a cue of each rank wears and how far its stats climb from start to _max.
struct Grade {
  int energy;  // strokes on a full cue
  int repair;  // coins for a full repair
  double force_span, aim_span, spin_span, time_span;
};

// clang-format off
constexpr std::array<UpgradeCosts, 6> kUpgradeCosts{{
    {},
    // woods             crystals            coins                           experience
    {{1, 3, 6, 10, 15},  {0, 0, 0, 0, 10},   {200, 500, 1000, 5000, 0},      {5, 10, 15, 20, 30}},
    {{2, 4, 8, 12, 18},  {0, 0, 0, 0, 20},   {1000, 2500, 5000, 15000, 0},   {6, 12, 18, 25, 35}},
    {{2, 5, 9, 14, 20},  {0, 0, 0, 10, 30},  {3000, 8000, 15000, 0, 0},      {8, 15, 22, 30, 40}},
    {{3, 6, 10, 15, 22}, {0, 0, 0, 20, 50},  {10000, 25000, 60000, 0, 0},    {10, 18, 26, 36, 50}},
    {{3, 7, 12, 18, 25}, {0, 0, 10, 30, 80}, {40000, 80000, 0, 0, 0},        {12, 20, 30, 40, 60}},
}};

constexpr std::array<Grade, 6> kGrades{{
    {},
    // energy  repair  force    aim    spin     time
    {200,      200,    100000,  0.06,  0.05,    3},
    {250,      800,    110000,  0.07,  0.0525,  3.25},
    {300,      2500,   120000,  0.08,  0.055,   3.5},
    {350,      6000,   130000,  0.09,  0.0575,  3.75},
    {400,      15000,  140000,  0.1,   0.06,    4},
}};
// clang-format on

// Where a stat starts on the weakest and on the strongest cue. The tops leave room for the widest
// span below the full end of each stat bar.
struct StatRange {
  double weakest, strongest;
  constexpr double At(double quality) const { return weakest + (strongest - weakest) * quality; }
};
constexpr StatRange kForce{893000, 1840000};
constexpr StatRange kAim{0.1414, 0.62};
constexpr StatRange kSpin{0.0915, 0.255};
constexpr StatRange kTime{24.8, 39.5};     // seconds
constexpr StatRange kAngle{1.414, 1.30};   // falls as the aim improves, as it falls toward _max
constexpr double kAngleDrop = 6.0 / 83.0;  // angle_max lies this far below angle
constexpr int kTopOrder = 55;

// Cues granted by a pack, a tournament, the login gift or chest fragments stand a little above the
// shop's cues of the same order.
constexpr double kRewardForceBonus = 15000;
constexpr double kRewardAimBonus = 0.01;

// Quality 0 to 1 by order; it climbs slowly among the cheap cues and faster toward the top.
constexpr double Quality(int order) {
  const double q = static_cast<double>(order - 1) / (kTopOrder - 1);
  return q * (0.5 + 0.5 * q);
}

// A cue's character: its focus stat sits higher than its order alone gives, the others lower.
enum Focus { kBalanced, kForceFocus, kAimFocus, kSpinFocus, kTimeFocus };
constexpr double kFocusLift = 0.06, kFocusCost = 0.02;

constexpr double Tilted(double quality, Focus focus, Focus stat) {
  if (focus == kBalanced) return quality;
  const double tilted = quality + (focus == stat ? kFocusLift : -kFocusCost);
  return tilted < 0 ? 0 : tilted > 1 ? 1 : tilted;
}

// How the player comes by a cue.
struct Offer {
  bool shop = false;
  int coin = 0, crystal = 0, trophy = 0;
  int trial_days = 0, trial_crystal = 0;
  int frag = 0;
  bool reward = false;  // never sold: a pack, a prize or chest fragments give it
};

constexpr Offer Coins(int price) {
  return {.shop = true, .coin = price};
}
constexpr Offer Crystals(int price) {
  return {.shop = true, .crystal = price};
}
constexpr Offer Trophies(int price) {
  return {.trophy = price};
}
constexpr Offer Rent(int days, int crystals, Offer purchase) {
  purchase.trial_days = days;
  purchase.trial_crystal = crystals;
  return purchase;
}
constexpr Offer Chips(int count) {
  return {.frag = count, .reward = true};
}
constexpr Offer kGranted{.reward = true};

constexpr CueRow Cue(int index, int order, int rank, Focus focus, Offer offer) {
  const CueLabels& text = kLabels[index];
  const Grade& grade = kGrades[rank];
  const UpgradeCosts& costs = kUpgradeCosts[rank];
  const double quality = Quality(order);
  CueRow row;
  row.name = text.name.View();
  row.index = index;
  row.order = order;
  row.rank = rank;
  row.frag = offer.frag;
  row.icon = text.icon.View();
  row.file = text.file.View();
  row.shop = offer.shop;
  row.ui_name = text.ui_name.View();
  row.force_before = kForce.At(Tilted(quality, focus, kForceFocus));
  row.force_bonus = offer.reward ? kRewardForceBonus : 0;
  row.aim_before = kAim.At(Tilted(quality, focus, kAimFocus));
  row.aim_bonus = offer.reward ? kRewardAimBonus : 0;
  row.force = row.force_before + row.force_bonus;
  row.force_max = row.force + grade.force_span;
  row.aim = row.aim_before + row.aim_bonus;
  row.aim_max = row.aim + grade.aim_span;
  row.angle = kAngle.At(Tilted(quality, focus, kAimFocus));
  row.angle_max = row.angle - kAngleDrop;
  row.spin = kSpin.At(Tilted(quality, focus, kSpinFocus));
  row.spin_max = row.spin + grade.spin_span;
  row.time = kTime.At(Tilted(quality, focus, kTimeFocus));
  row.time_max = row.time + grade.time_span;
  row.price_coin = offer.coin;
  row.price_crystal = offer.crystal;
  row.price_trophy = offer.trophy;
  row.trial_time_day = offer.trial_days;
  row.trial_price_crystal = offer.trial_crystal;
  row.upgradeItems = costs.items;
  row.upgradePriceCash = costs.crystals;
  row.upgradePriceCoin = costs.coins;
  row.upgradeExp = costs.exp;
  row.energy = grade.energy;
  row.repair = grade.repair;
  return row;
}

// The three starter cues were tuned by hand; they keep the grade of rank 1 for everything else.
constexpr CueRow Starter(CueRow row) {
  const Grade& grade = kGrades[1];
  const UpgradeCosts& costs = kUpgradeCosts[1];
  row.upgradeItems = costs.items;
  row.upgradePriceCash = costs.crystals;
  row.upgradePriceCoin = costs.coins;
  row.upgradeExp = costs.exp;
  row.energy = grade.energy;
  row.repair = grade.repair;
  return row;
}

// After the starters, each line is Cue(index, order, rank, focus, offer); the order is the one
// from which computer opponents draw, so it climbs with the strength that it gives.
// clang-format off
constexpr std::array<CueRow, kCueCount> kCues{{
    Starter({.name = "cue_1", .index = 1, .order = 1, .rank = 1, .frag = 0,
             .icon = "cue_1_1", .file = "obj/cue_01/cue_1_1", .shop = true, .ui_name = "name_cue_1",
             .force_before = 893077.066683769, .force_bonus = 0,
             .aim_before = 0.141418606014252, .aim_bonus = 0,
             .force = 893077.066683769, .force_max = 993077.066683769,
             .aim = 0.141418606014252, .aim_max = 0.201418606014252,
             .angle = 1.41395348672982, .angle_max = 1.34166433010331,
             .spin = 0.0914748405838013, .spin_max = 0.141474840583801,
             .time = 24.7556385097504, .time_max = 27.7556385097504,
             .price_coin = 400}),
    Starter({.name = "cue_2", .index = 2, .order = 2, .rank = 1, .frag = 0,
             .icon = "cue_2_11", .file = "obj/cue_02/cue_2_11", .shop = true,
             .ui_name = "name_cue_2",
             .force_before = 901144.091814756, .force_bonus = 0,
             .aim_before = 0.147825051677227, .aim_bonus = 0.01,
             .force = 901144.091814756, .force_max = 1001144.09181476,
             .aim = 0.157825051677227, .aim_max = 0.217825051677227,
             .angle = 1.39418668472623, .angle_max = 1.32189752809973,
             .spin = 0.0891522411823273, .spin_max = 0.139152241182327,
             .time = 25.2569331657887, .time_max = 28.2569331657887,
             .price_crystal = 4}),
    Starter({.name = "cue_3", .index = 3, .order = 3, .rank = 1, .frag = 0,
             .icon = "cue_1_2", .file = "obj/cue_01/cue_1_2", .shop = true, .ui_name = "name_cue_3",
             .force_before = 907781.108403206, .force_bonus = 0,
             .aim_before = 0.15112058339119, .aim_bonus = 0,
             .force = 907781.108403206, .force_max = 1007781.10840321,
             .aim = 0.15112058339119, .aim_max = 0.21112058339119,
             .angle = 1.40226435736001, .angle_max = 1.32997520073351,
             .spin = 0.0977704804992676, .spin_max = 0.147770480499268,
             .time = 25.0090805354118, .time_max = 28.0090805354118,
             .price_coin = 900}),
    // Rank 1: the first cues a player buys with the coins of the cheap cities.
    Cue(4, 2, 1, kBalanced, Coins(600)),
    Cue(5, 3, 1, kForceFocus, Coins(1200)),
    Cue(6, 4, 1, kAimFocus, Coins(1500)),
    Cue(7, 4, 1, kBalanced, Coins(1800)),               // a player's cue until one is chosen
    Cue(8, 5, 1, kSpinFocus, Crystals(8)),
    Cue(9, 5, 1, kTimeFocus, Coins(2200)),
    Cue(10, 6, 1, kForceFocus, Coins(2800)),
    Cue(11, 6, 1, kBalanced, Crystals(10)),
    Cue(12, 7, 1, kAimFocus, Coins(3500)),
    Cue(13, 7, 1, kSpinFocus, Coins(4000)),
    Cue(14, 8, 1, kBalanced, Coins(4800)),
    Cue(15, 8, 1, kForceFocus, Crystals(12)),
    Cue(16, 9, 1, kTimeFocus, Coins(5500)),
    Cue(17, 9, 1, kAimFocus, Coins(6500)),
    Cue(18, 10, 1, kSpinFocus, Crystals(15)),
    Cue(19, 10, 1, kBalanced, Coins(7500)),
    Cue(20, 10, 1, kTimeFocus, Coins(8500)),
    // Rank 2: the middle cities; the first trophy cues and the fragments of the small chest.
    Cue(21, 11, 2, kBalanced, Coins(10000)),
    Cue(22, 12, 2, kForceFocus, Coins(12000)),
    Cue(23, 13, 2, kAimFocus, Chips(10)),               // small chest
    Cue(24, 12, 2, kSpinFocus, Crystals(20)),
    Cue(25, 13, 2, kTimeFocus, Coins(14000)),
    Cue(26, 24, 3, kForceFocus, kGranted),              // first cue pack
    Cue(27, 14, 2, kSpinFocus, Chips(10)),              // small chest
    Cue(28, 14, 2, kForceFocus, Chips(10)),             // small chest
    Cue(29, 15, 2, kBalanced, Coins(16000)),
    Cue(30, 15, 2, kAimFocus, Crystals(25)),
    Cue(31, 16, 2, kForceFocus, Trophies(20)),
    Cue(32, 16, 2, kTimeFocus, Coins(19000)),
    Cue(33, 17, 2, kSpinFocus, Coins(22000)),
    Cue(34, 17, 2, kBalanced, Rent(1, 3, Crystals(30))),
    Cue(35, 18, 2, kAimFocus, Coins(26000)),
    Cue(36, 18, 2, kForceFocus, Crystals(35)),
    Cue(37, 19, 2, kTimeFocus, Trophies(30)),
    Cue(38, 19, 2, kBalanced, Coins(30000)),
    Cue(39, 20, 2, kSpinFocus, Crystals(40)),
    Cue(40, 21, 2, kForceFocus, Coins(36000)),
    // Rank 3: the called-pocket cities; the fragments of the middle chest.
    Cue(41, 20, 3, kBalanced, Coins(45000)),
    Cue(42, 22, 3, kAimFocus, Chips(15)),               // middle chest
    Cue(43, 21, 3, kTimeFocus, Coins(50000)),
    Cue(44, 22, 3, kForceFocus, Crystals(60)),
    Cue(45, 23, 3, kSpinFocus, Rent(3, 12, Coins(60000))),
    Cue(46, 23, 3, kBalanced, Trophies(60)),
    Cue(47, 36, 4, kSpinFocus, kGranted),               // second cue pack; the spin lessons
    Cue(48, 24, 3, kAimFocus, Coins(70000)),
    Cue(49, 25, 3, kForceFocus, Chips(15)),             // middle chest
    Cue(50, 25, 3, kTimeFocus, Crystals(75)),
    Cue(51, 26, 3, kSpinFocus, Coins(80000)),
    Cue(52, 26, 3, kBalanced, Rent(3, 15, Crystals(90))),
    Cue(53, 27, 3, kForceFocus, Coins(90000)),
    Cue(54, 27, 3, kAimFocus, Trophies(80)),
    Cue(55, 28, 3, kTimeFocus, Coins(100000)),
    Cue(56, 28, 3, kSpinFocus, Crystals(100)),
    Cue(57, 29, 3, kBalanced, Coins(110000)),
    Cue(58, 29, 3, kForceFocus, Rent(3, 18, Coins(120000))),
    Cue(59, 30, 3, kAimFocus, Crystals(120)),
    Cue(60, 30, 3, kTimeFocus, Trophies(100)),
    Cue(61, 31, 3, kSpinFocus, Coins(140000)),
    Cue(62, 32, 3, kBalanced, Crystals(140)),
    // Rank 4: the top cities and the arena; the fragments of the large chest.
    Cue(63, 33, 4, kForceFocus, Chips(20)),             // large chest
    Cue(64, 32, 4, kAimFocus, Coins(180000)),
    Cue(65, 42, 4, kBalanced, kGranted),                // third cue pack
    Cue(66, 33, 4, kTimeFocus, Crystals(180)),
    Cue(67, 34, 4, kSpinFocus, Rent(3, 25, Coins(220000))),
    Cue(68, 34, 4, kBalanced, Coins(240000)),
    Cue(69, 35, 4, kForceFocus, Trophies(150)),
    Cue(70, 35, 4, kAimFocus, Crystals(220)),
    Cue(71, 36, 4, kTimeFocus, Chips(20)),              // large chest
    Cue(72, 36, 4, kTimeFocus, Coins(280000)),
    Cue(73, 37, 4, kBalanced, Rent(7, 50, Crystals(260))),
    Cue(74, 37, 4, kForceFocus, Coins(320000)),
    Cue(75, 38, 4, kAimFocus, Trophies(180)),
    Cue(76, 38, 4, kSpinFocus, Crystals(300)),
    Cue(77, 39, 4, kTimeFocus, Coins(360000)),
    Cue(78, 39, 4, kBalanced, Coins(400000)),
    Cue(79, 40, 4, kForceFocus, Rent(3, 30, Crystals(340))),
    Cue(80, 40, 4, kAimFocus, Coins(440000)),
    Cue(81, 41, 4, kSpinFocus, Trophies(220)),
    Cue(82, 41, 4, kTimeFocus, Crystals(380)),
    Cue(83, 42, 4, kBalanced, Coins(500000)),
    Cue(84, 42, 4, kForceFocus, Crystals(420)),
    Cue(85, 43, 4, kAimFocus, Trophies(250)),
    // Rank 5: the end of the road.
    Cue(86, 50, 5, kForceFocus, kGranted),              // fourth cue pack
    Cue(87, 43, 5, kSpinFocus, Coins(600000)),
    Cue(88, 44, 5, kTimeFocus, Crystals(460)),
    Cue(89, 44, 5, kBalanced, Rent(3, 40, Coins(650000))),
    Cue(90, 44, 5, kAimFocus, Coins(700000)),
    Cue(91, 45, 5, kForceFocus, Trophies(320)),
    Cue(92, 45, 5, kSpinFocus, Crystals(500)),
    Cue(93, 45, 5, kTimeFocus, Coins(750000)),
    Cue(94, 46, 5, kBalanced, Crystals(540)),
    Cue(95, 46, 5, kAimFocus, Rent(7, 80, Crystals(580))),
    Cue(96, 46, 5, kForceFocus, Coins(800000)),
    Cue(97, 47, 5, kSpinFocus, Trophies(360)),
    Cue(98, 47, 5, kTimeFocus, Coins(850000)),
    Cue(99, 47, 5, kBalanced, Crystals(620)),
    Cue(100, 48, 5, kAimFocus, Coins(900000)),
    Cue(101, 48, 5, kForceFocus, Rent(3, 45, Coins(950000))),
    Cue(102, 48, 5, kSpinFocus, Crystals(660)),
    Cue(103, 49, 5, kTimeFocus, Trophies(400)),
    Cue(104, 49, 5, kBalanced, Coins(1000000)),
    Cue(105, 49, 5, kAimFocus, Crystals(700)),
    Cue(106, 50, 5, kForceFocus, Coins(1050000)),
    Cue(107, 50, 5, kSpinFocus, Rent(7, 90, Crystals(740))),
    Cue(108, 51, 5, kTimeFocus, Coins(1100000)),
    Cue(109, 51, 5, kBalanced, Trophies(450)),
    Cue(110, 51, 5, kAimFocus, Crystals(780)),
    Cue(111, 52, 5, kForceFocus, Coins(1200000)),
    Cue(112, 52, 5, kSpinFocus, Crystals(820)),
    Cue(113, 52, 5, kTimeFocus, Rent(3, 50, Coins(1250000))),
    Cue(114, 53, 5, kBalanced, Trophies(500)),
    Cue(115, 53, 5, kAimFocus, Coins(1300000)),
    Cue(116, 53, 5, kForceFocus, Crystals(880)),
    Cue(117, 54, 5, kSpinFocus, Coins(1400000)),
    Cue(118, 54, 5, kTimeFocus, Crystals(940)),
    Cue(119, 55, 5, kBalanced, Trophies(600)),
    Cue(120, 55, 5, kForceFocus, Crystals(1000)),
    // Prizes that no shop sells.
    Cue(121, 31, 3, kAimFocus, kGranted),               // tournament 1
    Cue(122, 41, 4, kSpinFocus, kGranted),              // tournament 2
    Cue(123, 50, 5, kTimeFocus, kGranted),              // tournament 3
    Cue(124, 55, 5, kBalanced, kGranted),               // tournament 4
    Cue(125, 20, 2, kBalanced, kGranted),               // seventh day of the login gift
}};
// clang-format on

constexpr std::string_view kKeyPrefix = "cue_";

}  // namespace

const std::span<const CueRow> exl_cue_data{kCues};

const CueRow* FindCue(std::string_view name) {
  if (!name.starts_with(kKeyPrefix) || name.size() == kKeyPrefix.size()) return nullptr;
  int index = 0;
  for (char c : name.substr(kKeyPrefix.size())) {
    if (c < '0' || c > '9' || index > kCueCount) return nullptr;
    index = index * 10 + (c - '0');
  }
  if (index < 1 || index > kCueCount) return nullptr;
  const CueRow& row = kCues[index - 1];
  return row.name == name ? &row : nullptr;
}

}  // namespace game
