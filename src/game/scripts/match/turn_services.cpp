/*
 * Serves the player whose turn it is: passes ball in hand to the cue ball, answers ball questions
 * for that player's side, stops the countdown sound and readies the cue. The two queries answer
 * false while no current player is set. ResetCueData writes both players' cue names before it
 * reads the current one, because turn time, model and guide come from that name.
 */
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/judge.h"

namespace game {

void GameMgr::SetMove(bool on) {
  m_bMovable = on;
  if (platform::CueBall* cue_ball = game_.g_player) cue_ball->SetBallInHand(on, m_bBreaking);
}

bool GameMgr::CheckSide(int ball) const {
  if (m_curPlayerInfo == nullptr) return false;
  return game::CheckSide(static_cast<Side>(m_curPlayerInfo->ballSide), ball);
}

bool GameMgr::IfCallBalls() const {
  if (m_curPlayerInfo == nullptr) return false;
  return game::IfCallBalls(static_cast<Side>(m_curPlayerInfo->ballSide),
                           static_cast<CallMode>(m_callMode), m_bBreaking);
}

void GameMgr::BallHit() {
  m_bRoundBegin = false;
  StopCountDown();
}

void GameMgr::StopCountDown() {
  // A channel of -1 means no countdown is playing, so a repeated stop does nothing.
  if (m_playcountdownchannel == -1) return;
  game_.audio.StopSound(m_playcountdownchannel);
  m_playcountdownchannel = -1;
}

void GameMgr::ResetCueData() {
  platform::CueBall* cue_ball = game_.g_player;
  if (cue_ball == nullptr || m_playerInfoList.size() < 2) return;
  RecordUserdata& record = game_.record_userdata;
  std::string own = record.CurrentCue();
  if (m_mode == MODE_TUTORIAL) own = "cue_1";
  if (m_mode == MODE_TRAINING) own = "cue_47";
  record.CheckTrialCue();
  m_playerInfoList[0].cueStick = own;
  m_playerInfoList[1].cueStick = m_mode == MODE_LOCAL ? own : m_otherinfo.cue;

  const std::string& cue = CurPlayerInfo().cueStick;
  DataCue& cues = game_.data_cue;
  m_servertime = cues.GetCueDataByName(cue, CueStat::time);
  if (const CueRow* row = cues.GetCueDataByName(cue)) cue_ball->LoadCueModel(row->file);
  constexpr double kGuidePerAim = 100;
  // The aim stat is scaled by 100: an aim of 3 gives 300.
  cue_ball->SetGuide(cues.GetCueDataByName(cue, CueStat::aim) * kGuidePerAim,
                     cues.GetCueDataByName(cue, CueStat::angle));
}

}  // namespace game
