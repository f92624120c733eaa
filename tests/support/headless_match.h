#pragma once
// A duel played to its end with the computer on both sides: the real scene, graphs, physics and
// turn plan, with the player of this device handed to the computer once the match has set him up.
// Each side may play at its own level; the computer's strength is swapped in at every turn.

#include <array>
#include <optional>

#include "game/scripts/entity/ai_player.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"
#include "support/test_host.h"

namespace test {

// What one side did in a match.
struct SideRun {
  int turns = 0;
  int strokes = 0;
  int time_ups = 0;  // turns that ran out of the clock
  int pots = 0;      // strokes that potted a ball that was a legal target when struck
};

struct MatchRun {
  bool over = false;   // the match ended within the time allowed
  double seconds = 0;  // frame time of the match
  int winner = -1;     // slot 0 (this device) or 1, once over
  std::array<SideRun, 2> sides{};
  // The ball scores as the last shot found them, which are those the match's end reads.
  std::array<int, 2> last_scores{};
};

// Starts a duel on a city as the menus do: the menu mode, the level row, the call mode.
inline void StartDuel(TestHost& host, int city, int call_mode) {
  game::Game& g = host.game;
  g.g_gamemodel = game::G_MODE_PK;
  g.game_mgr.SetLevelData(*game::FindLevel(city));
  g.game_mgr.SetLevel(game::MODE_PK, city, call_mode);
  host.StartLevel();
}

// Runs frames of `step` seconds until the match is over or `limit` seconds have passed. The player
// of this device plays as the computer does; `levels` gives each slot's strength, or the level the
// match drew for both.
inline MatchRun PlayToEnd(TestHost& host, std::optional<std::array<int, 2>> levels = {},
                          double limit = 3600, double step = 1.0 / 60) {
  game::GameMgr& mgr = host.game.game_mgr;
  MatchRun run;
  int turn = 0;
  int shooter = -1;
  bool struck = false;
  game::BallSet targets;  // legal targets when the shooter struck
  game::BallSet out;      // balls out of play when he struck

  const auto slot_of_current = [&mgr] {
    return mgr.m_curPlayerInfo == &mgr.m_playerInfoList[0] ? 0 : 1;
  };
  const auto gone = [&mgr] {
    game::BallSet set;
    for (const auto& [ball, left] : mgr.m_ballsMark) {
      if (left) set.Add(ball);
    }
    return set;
  };
  const auto close_turn = [&] {
    if (shooter < 0) return;
    SideRun& side = run.sides[static_cast<std::size_t>(shooter)];
    ++side.turns;
    if (!struck) {
      ++side.time_ups;
      return;
    }
    ++side.strokes;
    const game::BallSet now = gone();
    for (int ball = 1; ball <= 15; ++ball) {
      if (targets.Has(ball) && now.Has(ball) && !out.Has(ball)) {
        ++side.pots;
        break;
      }
    }
  };

  for (; run.seconds < limit && !mgr.m_bGameOver; run.seconds += step) {
    host.Frame(step);
    if (mgr.m_playerInfoList.size() != 2 || mgr.m_curPlayerInfo == nullptr) continue;
    if (mgr.m_playerInfoList[0].playerType != game::TYPE_ROBOT) {
      mgr.m_playerInfoList[0].playerType = game::TYPE_ROBOT;
    }
    if (levels && mgr.m_aiPlayer != nullptr) {
      const int wanted = (*levels)[static_cast<std::size_t>(slot_of_current())];
      if (!mgr.m_aiPlayer->m_property || mgr.m_aiPlayer->m_property->lv != wanted) {
        mgr.m_aiPlayer->SetProperty(mgr.GetAIProperty(wanted));
      }
    }
    if (mgr.m_curRound != turn) {
      close_turn();
      turn = mgr.m_curRound;
      shooter = slot_of_current();
      struck = false;
    }
    if (mgr.m_bHitWhiteBall && !struck) {
      struck = true;
      targets = {};
      for (int ball = 1; ball <= 15; ++ball) {
        if (mgr.CheckSide(ball)) targets.Add(ball);
      }
      out = gone();
      run.last_scores = {mgr.m_playerInfoList[0].ballScore, mgr.m_playerInfoList[1].ballScore};
    }
  }
  close_turn();
  run.over = mgr.m_bGameOver;
  if (run.over) run.winner = mgr.m_playerInfoList[0].bWin ? 0 : 1;
  return run;
}

}  // namespace test
