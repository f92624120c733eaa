#include "game/scripts/match/arena_collusion.h"

namespace game {

bool JudgeArenaCheating(ArenaCollusion& memory, const ArenaMatchEnd& match) {
  if (!match.in_arena) {
    memory.m_bLastOtherLeave = match.opponent_left;
    return false;
  }
  const bool same_opponent = memory.m_lastPlayerName == match.opponent;
  memory.m_lastPlayerName = std::string(match.opponent);
  if (!same_opponent) memory.m_arenaCheatCount = 0;
  const bool quick_win = match.won && match.lost_on_8 && match.balls_gone < kQuickWinBalls;
  memory.m_arenaCheatCount = quick_win ? memory.m_arenaCheatCount + 1 : 0;

  if (match.opponent_left && memory.m_bLastOtherLeave && same_opponent) return true;
  // Two quick wins in a row; the last leaving stays as it was judged.
  if (memory.m_arenaCheatCount > 1) return true;
  memory.m_bLastOtherLeave = match.opponent_left;
  return false;
}

}  // namespace game
