#pragma once
// The tables of player progress: player levels, match experience, achievements, daily tasks, the
// login gift, VIP levels and the computer opponent's names.

#include <array>
#include <span>
#include <string_view>

#include "game/scripts/codes.h"

namespace game {

// exl_grade_data: exp[n - 1] begins player level n; reward[n - 1] is paid on reaching it.
struct GradeTable {
  std::array<int, 100> exp{};
  std::array<int, 100> reward{};
};
extern const GradeTable exl_grade_data;

// exl_simple_data: the experience of a match.
struct MatchExp {
  int pot_exp = 0;                   // a turn that is at least the player's third in a row
  int nopot_exp = 0;                 // each turn of the opponent
  std::array<int, 7> tourna_win{};   // by city index 1 to 7
  std::array<int, 7> tourna_lose{};  // by city index 1 to 7
};
extern const MatchExp exl_simple_data;

// exl_achv_data, in m_index order.
struct AchvRow {
  std::string_view m_text;  // key, record key and title text id
  std::string_view m_info;  // description text id
  int m_index = 0;          // 1 to 47
  double m_condition = 0;
  std::string_view m_reward_type;  // "exp"
  int m_reward_count = 0;
};
extern const std::span<const AchvRow> exl_achv_data;
const AchvRow* FindAchv(std::string_view name);

// exl_daily_data, in index order.
struct DailyRow {
  std::string_view name;  // key, counter key and description text id
  int index = 0;
  double target = 0;
  int rewards_coin = 0;
  GoTo goto_type = GO_TO_PK;
};
extern const std::span<const DailyRow> exl_daily_data;
const DailyRow* FindDaily(std::string_view name);

// exl_login_data: one reward for each of seven days. Kind "chip" pays `chips` coins, kind "cue"
// makes `cue` owned.
struct LoginReward {
  std::string_view kind;
  int chips = 0;
  std::string_view cue;
};
extern const std::array<LoginReward, 7> exl_login_data;

// exl_vip_data, rows 0 to 6.
struct VipRow {
  int exp = 0;  // points at which the level begins
  bool ad = false;
  double scoreOff = 0, shopOff = 0, freeBonus = 0, prize = 0;
};
extern const std::array<VipRow, 7> exl_vip_data;

// exl_names: the computer opponent's names (text ids) with their head numbers.
struct NameEntry {
  std::string_view name;
  int head = 0;
};
extern const std::array<NameEntry, 100> exl_names;

}  // namespace game
