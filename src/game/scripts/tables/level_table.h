#pragma once
// exl_level_data: the seven cities; exl_tournament_data: the four tournament levels.

#include <span>
#include <string_view>

#include "game/scripts/codes.h"

namespace game {

// A city row. A match is set up from one; callers that need a changed row copy it first.
struct LevelData {
  int index = 0;           // the city's number
  std::string_view name;   // text id
  std::string_view scene;  // level scene path
  std::string_view background;
  int grade_limi = 0;  // lowest player level that may play here
  double prize = 0;    // coins for the winner
  int fee = 0;         // coins to play
  int rule = 1;
  std::string_view rule_txt;
  std::string_view rule_detail;
  bool rule_detail_line = true;  // the extended aiming line may show
  std::string_view pfmfile;      // environment map of the balls
  int call_mode = CALL_NONE;
  std::string_view prize_2;  // tournament rows only: the prize cue
};

extern const std::span<const LevelData> exl_level_data;       // "level_1" to "level_7" in order
extern const std::span<const LevelData> exl_tournament_data;  // "level_1" to "level_4" in order

// The row "level_" + index, or nullptr.
const LevelData* FindLevel(int index);

}  // namespace game
