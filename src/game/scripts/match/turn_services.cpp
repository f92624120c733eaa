#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"

namespace game {

void GameMgr::SetMove(bool on) {
  m_bMovable = on;
  if (platform::CueBall* cue_ball = game_.g_player) cue_ball->SetBallInHand(on, m_bBreaking);
}

void GameMgr::BallHit() {
  m_bRoundBegin = false;
  StopCountDown();
}

void GameMgr::StopCountDown() {
  if (m_playcountdownchannel == -1) return;
  game_.audio.StopSound(m_playcountdownchannel);
  m_playcountdownchannel = -1;
}

}  // namespace game
