/*
 * Builds the progress tables at compile time, some written out as rows and some computed from
 * formulas or short family lists. Generated keys and names are made in two steps: the characters
 * go into static arrays first, then rows are filled with views into them, so the text arrays must
 * stay defined ahead of the rows. The two lookups walk their table and hand back pointers into it,
 * which stay valid for the whole run. Nothing here changes after compilation.
 */
#include "game/scripts/tables/progression_tables.h"

#include <cstddef>

namespace game {
namespace {

// A text made at compile time from a prefix and a number, such as "A_WIN_3" or "playername42".
struct NumberedText {
  // Sixteen characters hold the longest text made here, "A_TOURNAMENT_4" with 14. There is no
  // terminating zero, so `size` alone marks the end. A longer text would write outside the array,
  // which stops the compilation as long as the object is a constexpr constant.
  std::array<char, 16> chars{};
  std::size_t size = 0;

  constexpr NumberedText() = default;
  constexpr NumberedText(std::string_view prefix, int number) : NumberedText(prefix, "", number) {}
  constexpr NumberedText(std::string_view prefix, std::string_view joint, int number) {
    for (char c : prefix) chars[size++] = c;
    for (char c : joint) chars[size++] = c;
    // Digits come out last one first and are then copied backwards: 42 is stored as '2', '4' and
    // written as "42". The do loop makes 0 give "0" rather than nothing. The number must be from 0
    // to 9999 to fit the four places.
    std::array<char, 4> digits{};
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0);
    while (count > 0) chars[size++] = digits[--count];
  }
  // The view points into this object's own characters, so the object must outlive it. That is why
  // the texts are kept in namespace constants and not in locals of the functions that fill the
  // rows.
  constexpr std::string_view View() const { return {chars.data(), size}; }
};

// Player levels: level n begins at 50 n^2 experience and pays 100 coins more for every 20 levels.
constexpr int kExpPerLevelSquared = 50;
constexpr int kLevelUpCoinStep = 100;
constexpr int kLevelsPerCoinStep = 20;

// Level n is stored at n - 1. Level 1 begins at 50 experience, level 2 at 200 and level 100 at
// 500000. The integer division keeps the reward flat for twenty levels: 1 to 20 pay 100, 21 to 40
// pay 200, and 81 to 100 pay 500.
constexpr GradeTable MakeGrades() {
  GradeTable grades;
  for (int n = 1; n <= static_cast<int>(grades.exp.size()); ++n) {
    grades.exp[n - 1] = kExpPerLevelSquared * n * n;
    grades.reward[n - 1] = kLevelUpCoinStep * ((n - 1) / kLevelsPerCoinStep + 1);
  }
  return grades;
}

// An achievement family: its members are keyed name + "_1", "_2", ..., one for each reward
// listed, and each member has the condition at the same place.
struct AchvFamily {
  std::string_view name;
  // Seven places fit the largest family, A_TOURNA; shorter families leave zeros at the end.
  std::array<double, 7> condition{};
  std::array<int, 7> reward{};

  // The first zero reward ends the family, so a reward of 0 can't stand between two members: the
  // later ones would be dropped. The size test comes first because A_TOURNA fills all seven places
  // and has no zero to stop at.
  constexpr int Members() const {
    int members = 0;
    while (members < static_cast<int>(reward.size()) && reward[members] > 0) ++members;
    return members;
  }
};

// In the order of the profile's list.
// clang-format off
constexpr std::array<AchvFamily, 11> kAchvFamilies{{
    {"A_WIN",        {1, 10, 100, 1000, 10000},          {10, 100, 1000, 10000, 50000}},
    {"A_CLEAR",      {1, 10, 50, 200},                   {100, 1000, 10000, 50000}},
    {"A_COMBO",      {2, 4, 8},                          {10, 100, 1000}},
    {"A_STREAK",     {2, 5, 20, 50},                     {100, 1000, 10000, 50000}},
    {"A_MORE",       {2, 3, 5},                          {100, 1000, 10000}},
    {"A_POT",        {50, 500, 5000, 20000},             {100, 1000, 10000, 50000}},
    {"A_TOURNA",     {1, 1, 1, 1, 1, 1, 1},              {10, 100, 500, 1000, 5000, 10000, 20000}},
    {"A_CUE",        {2, 5, 15, 30},                     {100, 1000, 10000, 20000}},
    {"A_CHIP",       {1e3, 1e4, 1e5, 1e6, 1e7},          {100, 1000, 5000, 10000, 50000}},
    {"A_TOURNAMENT", {1, 1, 1, 1},                       {10, 1000, 5000, 10000}},
    {"A_TOURNACUP",  {1, 1, 1, 1},                       {500, 5000, 20000, 50000}},
}};
// clang-format on

constexpr int kAchvCount = 47;

struct AchvTexts {
  std::array<NumberedText, kAchvCount> keys{};
  std::array<NumberedText, kAchvCount> infos{};
};

// Member numbers restart at 1 in each family while `i` runs on through all of them. The first
// A_CLEAR member follows five A_WIN members, so it gets the key "A_CLEAR_1" but the info id
// "achivtxt_6".
constexpr AchvTexts MakeAchvTexts() {
  AchvTexts texts;
  std::size_t i = 0;
  for (const AchvFamily& family : kAchvFamilies) {
    for (int member = 1; member <= family.Members(); ++member, ++i) {
      texts.keys[i] = NumberedText(family.name, "_", member);
      texts.infos[i] = NumberedText("achivtxt_", static_cast<int>(i) + 1);
    }
  }
  return texts;
}
// Owns the characters that the achievement rows view, so it has to remain a static constant.
constexpr AchvTexts kAchvTexts = MakeAchvTexts();

// Walks the families in the same order as MakeAchvTexts, so that place `i` means the same member
// in both. Here `member` counts from 0, since it indexes the condition and reward arrays.
constexpr std::array<AchvRow, kAchvCount> MakeAchvRows() {
  std::array<AchvRow, kAchvCount> rows{};
  std::size_t i = 0;
  for (const AchvFamily& family : kAchvFamilies) {
    for (int member = 0; member < family.Members(); ++member, ++i) {
      rows[i] = AchvRow{.m_text = kAchvTexts.keys[i].View(),
                        .m_info = kAchvTexts.infos[i].View(),
                        .m_index = static_cast<int>(i) + 1,
                        .m_condition = family.condition[member],
                        .m_reward_type = "exp",
                        .m_reward_count = family.reward[member]};
    }
  }
  return rows;
}
constexpr std::array<AchvRow, kAchvCount> kAchvRows = MakeAchvRows();
static_assert(kAchvRows.front().m_text == "A_WIN_1");
// Guards kAchvCount against the family list. With a member too few, the last row would stay empty
// and this check fails; with one too many, `i` runs past the arrays and the constant can't be
// compiled. Adding a member therefore means raising the count, and a new last family means
// changing this key.
static_assert(kAchvRows.back().m_text == "A_TOURNACUP_4");

// clang-format off
constexpr std::array<DailyRow, 18> kDailyRows{{
    {"daily_task_pk",              1,     5, 200, GO_TO_PK},
    {"daily_task_arena",           2,     5, 500, GO_TO_ARENA},
    {"daily_task_pk_coin",         3,  5000, 500, GO_TO_PK},
    {"daily_task_arena_coin",      4, 10000, 500, GO_TO_ARENA},
    {"daily_task_30_pot",          5,    30, 100, GO_TO_PK},
    {"daily_task_5_breaking",      6,     5, 100, GO_TO_PK},
    {"daily_task_arena_champion",  7,     1, 500, GO_TO_ARENA},
    {"daily_task_pk_level",        8,     5, 500, GO_TO_PK_CITY},
    {"daily_task_clear",           9,     1, 500, GO_TO_PK},
    {"daily_task_streak",         10,     1, 100, GO_TO_PK},
    {"daily_task_1_shot_3",       11,     1, 100, GO_TO_PK},
    {"daily_task_pass_shot",      12,     1, 100, GO_TO_PK},
    {"daily_task_upgrade",        13,     1, 100, GO_TO_UPGRADE},
    {"daily_task_buy_cue",        14,     1, 100, GO_TO_CUESTORE},
    {"daily_task_3_combo",        15,     1, 100, GO_TO_PK},
    {"daily_task_spin",           16,     1, 100, GO_TO_SPIN},
    {"daily_task_openchest",      17,     1, 100, GO_TO_CHEST},
    {"daily_task_entry_fee",      18,  5000, 500, GO_TO_PK},
}};
// clang-format on

constexpr int kNameCount = 100;
constexpr int kNameHeads = 8;  // the computer opponent wears heads 1 to 8 in turn

// Gives "playername1" to "playername100", text n at place n - 1.
constexpr std::array<NumberedText, kNameCount> MakeNameTexts() {
  std::array<NumberedText, kNameCount> texts{};
  for (int n = 1; n <= kNameCount; ++n) texts[n - 1] = NumberedText("playername", n);
  return texts;
}
constexpr std::array<NumberedText, kNameCount> kNameTexts = MakeNameTexts();

constexpr std::array<NameEntry, kNameCount> MakeNames() {
  std::array<NameEntry, kNameCount> names{};
  for (int n = 1; n <= kNameCount; ++n) {
    // Subtracting 1 before the remainder and adding it after keeps heads within 1 to 8: name 8
    // gets head 8, name 9 starts again at head 1, and name 100 gets head 4.
    names[n - 1] = NameEntry{kNameTexts[n - 1].View(), (n - 1) % kNameHeads + 1};
  }
  return names;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it, a
// constexpr variable would be private to this source file. The same holds for the other exl_
// tables below.
constexpr GradeTable exl_grade_data = MakeGrades();

// City c is read at place c - 1, so city 3 gives 150 for a win and 80 for a loss.
constexpr MatchExp exl_simple_data{
    .pot_exp = 5,
    .nopot_exp = 2,
    .tourna_win = {50, 100, 150, 200, 300, 400, 500},
    .tourna_lose = {20, 40, 80, 120, 180, 240, 300},
};

constexpr std::span<const AchvRow> exl_achv_data = kAchvRows;

// Compares whole keys, case included, so "A_WIN" without its number finds nothing. An unknown key
// gives nullptr.
const AchvRow* FindAchv(std::string_view name) {
  for (const AchvRow& row : kAchvRows) {
    if (row.m_text == name) return &row;
  }
  return nullptr;
}

constexpr std::span<const DailyRow> exl_daily_data = kDailyRows;

// Works like FindAchv. A caller that has the index instead of the name can read exl_daily_data at
// index - 1.
const DailyRow* FindDaily(std::string_view name) {
  for (const DailyRow& row : kDailyRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Six rising coin days, then the cue that ends the login gift.
constexpr std::array<LoginReward, 7> exl_login_data{{
    {"chip", 100, ""},
    {"chip", 200, ""},
    {"chip", 400, ""},
    {"chip", 800, ""},
    {"chip", 1300, ""},
    {"chip", 2000, ""},
    {"cue", 0, "cue_125"},
}};

// clang-format off
constexpr std::array<VipRow, 7> exl_vip_data{{
    //  exp  ad     scoreOff shopOff freeBonus prize
    {     0, false, 0,       0,      0,        0},
    {     6, false, 0.1,     0.05,   0.1,      0.05},
    {    28, true,  0.15,    0.1,    0.15,     0.1},
    {    65, true,  0.2,     0.15,   0.2,      0.15},
    {   116, true,  0.25,    0.2,    0.25,     0.2},
    {   315, true,  0.3,     0.25,   0.3,      0.25},
    {   638, true,  0.35,    0.3,    0.4,      0.3},
}};
// clang-format on

constexpr std::array<NameEntry, 100> exl_names = MakeNames();

}  // namespace game
