#pragma once
// The arena's collusion test. Two players may hand each other quick wins to collect a table's
// trophies: the test marks a match as collusion when it is the second in a row that the local
// player won over the same opponent, who lost on the 8 with fewer than six object balls gone, or
// when the same opponent left this match and the one before. A match judged so pays no trophies.

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Object balls gone below which a win on the opponent's 8 looks handed over.
inline constexpr int kQuickWinBalls = 6;

// What the test remembers between arena matches; it lives for the run and is not saved.
struct ArenaCollusion {
  int m_arenaCheatCount = 0;  // quick wins on the 8 in a row over the same opponent
  std::optional<std::string> m_lastPlayerName;  // the opponent of the last arena match
  bool m_bLastOtherLeave = false;               // the opponent left the last match judged
};

// One finished match as the test sees it.
struct ArenaMatchEnd {
  bool in_arena = false;
  std::string_view opponent;  // the opponent's profile name
  bool won = false;           // the local player won
  bool lost_on_8 = false;     // the loser lost on the 8
  int balls_gone = 0;         // object balls that left play in the match, the 8 included
  bool opponent_left = false;
};

// Judges one match and updates the memory; true when it is judged as collusion. Outside the
// arena only the opponent's leaving is remembered.
bool JudgeArenaCheating(ArenaCollusion& memory, const ArenaMatchEnd& match);

}  // namespace game
