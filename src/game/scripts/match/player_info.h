#pragma once
// One player of a match. Each match makes two from these defaults: slot 1 the player of this
// device, slot 2 the opponent.

#include <optional>
#include <string>

#include "game/scripts/codes.h"

namespace game {

struct PlayerInfo {
  int ballSide = SIDE_NONE;        // the group to pot; SIDE_EIGHT once it is cleared
  int order = 1;                   // the turn is this player's while m_curOrder equals it
  std::string cueStick = "cue_7";  // the cue that sets the turn's length and the aim guide
  int playerType = TYPE_ROBOT;
  std::string playerName = "Player_1";
  bool bWin = false;
  int ballScore = 0;  // balls of the group out of play; 7 once on the 8
  bool bSymbolName = false;
  double time = 180;
  std::optional<bool> bready;  // network matches: ready for the first turn
};

}  // namespace game
