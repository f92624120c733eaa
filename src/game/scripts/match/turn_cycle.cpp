// The turn cycle: the start of a turn, the end of a shot, the pass of the turn, and the match
// tick's clock with its countdown, time-out, peer messages and in-game hints.

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/entity/ai_player.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/judge.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/match/match_rewards.h"

namespace game {
namespace {

constexpr double kDefaultTurnSeconds = 30;  // a cue without a turn length
constexpr double kCountdownFrom = 10;       // seconds left when the countdown sound starts
// With a 30 second turn the time-out comes once 29 seconds are used, and the countdown starts once
// more than 20 are.
constexpr double kTimeUpAt = 1;             // seconds left at which the turn runs out
constexpr double kClockMessageSpacing = 0.5;
constexpr double kHintAfter = 2;  // seconds of a turn before an in-game hint may show
constexpr double kPotExp = 5;     // experience of a visit kept by potting
constexpr double kNoPotExp = 2;   // experience of the opponent's visit

std::string_view SideTitle(int side) {
  switch (side) {
    case SIDE_BIG:
      return " Stripes ";
    case SIDE_SMALL:
      return " Solids ";
    case SIDE_EIGHT:
      return " 8 ";
    default:
      return " Both ";
  }
}

}  // namespace

bool GameMgr::LocalTurn() const {
  // The first entry of the list is the player on this device; an empty list means it is nobody's
  // local turn.
  return !m_playerInfoList.empty() && m_curOrder == m_playerInfoList[0].order;
}

void GameMgr::ShowRule(std::string_view first, std::string_view second) {
  // Remembered even without a HUD, and only the first part of the message.
  last_rule_message_ = std::string(first);
  if (m_hud == nullptr) return;
  if (second.empty()) {
    m_hud->ShowGameInfo(first);
  } else {
    m_hud->ShowGameInfo(first, second);
  }
}

void GameMgr::ShowLines(bool guide) {
  platform::CueBall* cue_ball = game_.g_player;
  if (cue_ball == nullptr) return;
  cue_ball->ShowAimLine(true);
  if (guide) {
    cue_ball->ShowGuideLine(true);
  } else {
    // Without a forced guide, both the player's option and the level's rule must allow the line.
    cue_ball->ShowGuideLine(game_.record_userdata.data.line == 1 && m_level_data.rule_detail_line);
  }
}

void GameMgr::SetCameraFromOption() {
  if (game_.g_player != nullptr) game_.g_player->SetCameraType(game_.record_userdata.data.camera);
}

// Resets what belongs to one turn, sets up aiming or the pocket call for the current player, and
// then updates the visit counters. It relies on m_curPlayerInfo, so the turn must have passed
// before the call.
void GameMgr::RoundBegin() {
  if (m_playerInfoList.size() < 2 || m_curPlayerInfo == nullptr) return;
  RecordUserdata& record = game_.record_userdata;
  m_bInGameTutRound = false;
  m_bHitWrongBall = false;
  m_bRoundBegin = true;
  m_roundTimer = 0;

  const double turn = game_.data_cue.GetCueDataByName(m_curPlayerInfo->cueStick, CueStat::time);
  // A length of 0 or less becomes 30 seconds, which also keeps Update from dividing by zero.
  m_roundDur = turn > 0 ? turn : kDefaultTurnSeconds;

  m_ballsInPocketCurRound.clear();
  m_shotRecord = ShotRecord{};

  // Only the first turn of a match gets here, because m_curRound grows just below. The changed
  // score and race flag are saved at once, before any shot is played.
  if (m_curRound == 0) {
    const LadderStart start =
        ReadyForScore(CountingFor(game_.g_gamemodel, m_mode).ranked,
                      record.data.userinfo.rank_score, record.data.bRaceBegin);
    m_bDropLosePoint = start.m_bDropLosePoint;
    if (start.m_bDropLosePoint)
      game_.host.log.Print("RoundBegin: the unfinished duel costs points");
    if (start.changed) {
      record.data.userinfo.rank_score = start.rank_score;
      record.data.bRaceBegin = start.bRaceBegin;
      game_.Save();
    }
  }
  ++m_curRound;

  if (m_hud != nullptr) {
    m_hud->SetLogText(m_curPlayerInfo->playerName +
                      std::string(SideTitle(m_curPlayerInfo->ballSide)));
  }
  m_bOneShotFirstHit = true;
  // m_bFoul and m_bTimeUp are cleared together, since the judge reads a foul without a time-out as
  // one the table reported.
  m_bFoul = false;
  m_bTimeUp = false;
  m_bBallOffTable = false;

  AITurn(m_curPlayerInfo->playerType == TYPE_ROBOT);
  ResetCueData();
  StopCountDown();

  const bool call = IfCallBalls();
  BeginSelectBall(call);
  // While a pocket is to be called the cue stays hidden; SelectBag shows it once the choice is
  // made.
  if (game_.g_player != nullptr) game_.g_player->ShowCue(!call);
  m_callPockIndex = 0;

  if (m_hud != nullptr) {
    if (m_mode == MODE_WIFI) {
      const bool peer_ready = m_playerInfoList[1].bready.value_or(false);
      // In a match against a peer the bar needs four things: no pending pocket call, the local
      // turn, m_bclientSimulateover set and a ready peer.
      m_hud->ShowLRBar(!call && LocalTurn() && m_bclientSimulateover && peer_ready);
    } else {
      m_hud->ShowLRBar(!call && m_curPlayerInfo->playerType == TYPE_LOCAL);
    }
  }
  if (game_.g_player != nullptr) game_.g_player->HighlightGroup(m_curPlayerInfo->ballSide);

  if (!m_bBreaking) {
    PointToRandomBall();
  } else {
    SetAllBallsBreakingBouncing();
    if (m_mode != MODE_WIFI) GameInfoBreaking();
  }

  m_bHitWhiteBall = false;

  if (!LocalTurn()) {
    m_comboPotCount = 0;
    if (IsNetMode()) {
      m_entertount = 0;
      // The opponent's turn ends the local visit: the turn count returns to 0 and the smaller
      // experience is added.
      m_addexp += kNoPotExp;
    }
  } else if (IsNetMode()) {
    ++m_entertount;
    // The first two turns of a visit bring nothing here. The third has m_entertount 3 and so kept
    // 2, which adds 5 experience and advances "A_COMBO_1"; "A_COMBO_2" joins from the fifth turn
    // and "A_COMBO_3" from the ninth.
    if (m_entertount > 2) {
      m_addexp += kPotExp;
      const int kept = m_entertount - 1;
      if (m_hud != nullptr) m_hud->EnterBall(kept);
      if (kept >= 2) record.AddAchvCount("A_COMBO_1", 1);
      if (kept >= 4) record.AddAchvCount("A_COMBO_2", 1);
      if (kept >= 8) record.AddAchvCount("A_COMBO_3", 1);
    }
  }
}

void GameMgr::RoundOver(std::optional<bool> client) {
  // Must come before the judging, which may call SetMove(true) again after a foul or a potted cue
  // ball.
  SetMove(false);
  // A tutorial or training checks the shot by its own rules, so the judge and its counters are
  // bypassed there.
  if (ent_tutorial != nullptr) {
    ent_tutorial->CheckPocket();
  } else if (ent_training != nullptr) {
    ent_training->CheckPocket();
  } else {
    CheckBallsInPocket();
  }
  if (!m_bGameOver) RoundBegin();
  if (m_mode == MODE_WIFI && client.value_or(false)) ShowLines(false);
  SetCameraFromOption();
}

void GameMgr::ChangePlayer() {
  game_.audio.PlaySound("turn");
  // Read before m_curOrder changes, because LocalTurn compares against it.
  const bool outgoing_local = LocalTurn();
  // Orders are 1 and 2, so subtracting from 3 swaps them: 3 - 1 = 2 and 3 - 2 = 1.
  m_curOrder = 3 - m_curOrder;
  if (outgoing_local) m_bfirstover = false;
  // The outgoing player must be kept here before the next line overwrites the pointer.
  m_waitingPlayerInfo = m_curPlayerInfo;
  m_curPlayerInfo = &CurPlayerInfo();
  // The judge has already shown the incoming player's turn message, chosen from the groups his
  // turn starts with.
  if (m_bFoul) SetMove(true);
  BeginSelectBall(false);
}

void GameMgr::AITurn(bool on) {
  game_.host.log.Print(on ? "AITurn: the computer plays" : "AITurn: the computer waits");
  if (m_aiPlayer == nullptr) return;
  if (on) {
    m_aiPlayer->OnTurnBegin();
  } else {
    m_aiPlayer->OnTurnOver();
  }
}

void GameMgr::ResetWhiteBall() {
  game_.host.log.Print("ResetWhiteBall");
  if (platform::CueBall* cue_ball = game_.g_player) cue_ball->ResetToStartSpot();
  if (const auto cue = game_.host.scene.FindRegistered("Player")) {
    // The cue ball is back in play, so its pocketed mark has to go with its old position.
    if (auto* ball = dynamic_cast<BallEntity*>(cue->Script())) ball->m_bInPocket = false;
  }
  // During a lesson the cue ball returns to its spot but is not made movable here.
  if (!LessonRuns()) SetMove(true);
}

// The match tick. It first runs the wait for a peer in the background, then the turn clock, which
// stands still while the match is paused, in a lesson, without two players or between turns.
void GameMgr::Update(double dt) {
  // Stands before the pause check, so the wait runs on in a paused match. OtherEnterBack sets it
  // to 20 seconds and OtherEnterFront ends it with 0.
  if (m_wait_other_time > 0) {
    m_wait_other_time -= dt;
    if (m_wait_other_time <= 0) {
      // Exactly 0 means no wait, so the shutdown and the failure handling below run once per wait.
      m_wait_other_time = 0;
      game_.host.net.Shutdown();
      RetryConnectionFail();
    }
  }
  if (m_bPause || LessonRuns() || m_playerInfoList.size() < 2 || m_curPlayerInfo == nullptr) {
    return;
  }
  if (m_mode == MODE_WIFI && (!m_playerInfoList[0].bready.value_or(false) ||
                              !m_playerInfoList[1].bready.value_or(false))) {
    if (m_hud != nullptr) m_hud->SetTimeText(-1);
    return;
  }
  if (!m_bRoundBegin) {
    if (m_hud != nullptr) m_hud->SetTimeText(-1);
    return;
  }
  double remaining = 0;
  if (m_mode == MODE_WIFI && !LocalTurn()) {
    // The peer's clock rules his turn, and only the time last received is shown. With 12 of 30
    // seconds left the bar gets (30 - 12) / 30 = 0.6.
    remaining = m_servertime;
    if (m_hud != nullptr) m_hud->UpdatePlayerTime((m_roundDur - remaining) / m_roundDur);
  } else {
    // Against a peer the local clock stands still until m_bclientSimulateover is set.
    if (m_mode != MODE_WIFI || m_bclientSimulateover) m_roundTimer += dt;
    remaining = m_roundDur - m_roundTimer;
    if (m_hud != nullptr) m_hud->UpdatePlayerTime(m_roundTimer / m_roundDur);
    if (m_mode == MODE_WIFI && LocalTurn()) {
      // Sends the remaining time about every half second, and on any tick that reaches the
      // time-out, so the peer is not left with an older value at the end.
      if (m_sendmsglimit_time <= 0 || remaining <= kTimeUpAt) {
        m_sendmsglimit_time = kClockMessageSpacing;
        SendPeerCommand(1, remaining, "cue");
      }
      m_sendmsglimit_time -= dt;
    }
  }
  if (m_hud != nullptr) m_hud->SetTimeText(static_cast<int>(std::floor(remaining)));
  // A channel of -1 means no countdown is playing, so the sound starts once. If PlaySound gives no
  // channel, -1 stays and the next tick tries again.
  if (remaining < kCountdownFrom && m_playcountdownchannel == -1) {
    m_playcountdownchannel = game_.audio.PlaySound("countdown", true).value_or(-1);
  }
  CheckInGameTut(m_roundDur - remaining);
  if (remaining <= kTimeUpAt) {
    StopCountDown();
    // Cleared before TimeUp, so the time-out fires once and a turn that begins during that call is
    // not stopped afterwards.
    m_bRoundBegin = false;
    TimeUp();
  }
}

void GameMgr::TimeUp() {
  game_.host.log.Print("TimeUp");
  if (const auto cue = game_.host.scene.FindRegistered("Player")) {
    if (auto* ball = dynamic_cast<BallEntity*>(cue->Script())) ball->m_robot_time = -1;
  }
  if (game_.g_player != nullptr) game_.g_player->SetPullBack(0);
  // The foul, the time-out and the record's mark are all set before the turn is passed on, so
  // whatever follows sees them together.
  m_bFoul = true;
  m_bTimeUp = true;
  m_shotRecord.time_up = true;
  game_.ChangePlayer();
  SetCameraFromOption();
}

// Offers at most one hint, after more than 2 seconds of a local turn. The checks run in order, and
// a hint that is not drawn leaves the chance to the next one.
void GameMgr::CheckInGameTut(double used) {
  if (m_mode == MODE_TUTORIAL || !LocalTurn() || used <= kHintAfter || m_bInGameTutShowed ||
      m_bInGameTutRound || m_hud == nullptr) {
    return;
  }
  // Set before the draws, so a turn gets one try even when nothing is shown; otherwise each tick
  // would draw again.
  m_bInGameTutRound = true;
  UserData& data = game_.record_userdata.data;
  platform::Random& random = game_.host.random;
  // The counters are tested against 0 inclusive: a count of 0 still allows one showing, which
  // leaves -1 and ends that hint.
  if (m_bMovable && data.tut_cue >= 0 && RandomUniform(random) < 0.5) {
    m_hud->ShowTutMoveBall();
    --data.tut_cue;
  } else if (data.tut_bar >= 0 && RandomUniform(random) < 0.5) {
    m_hud->ShowTutCueBar();
    --data.tut_bar;
  } else if (data.tut_spin >= 0 && RandomUniform(random) < 0.2) {
    m_hud->ShowTutSpin();
    --data.tut_spin;
  } else if (data.tut_head >= 0 && RandomUniform(random) < 0.2) {
    m_hud->ShowTutHead();
    --data.tut_head;
  } else {
    return;
  }
  // Reached only when a hint was shown, and it blocks further hints while it stays set.
  m_bInGameTutShowed = true;
}

void GameMgr::PointToRandomBall() {
  std::vector<int> targets;
  // Walks up from ball 1 and stops at the first number missing from m_allBalls, so the numbers
  // must have no gaps.
  for (int number = 1; m_allBalls.count(number) != 0; ++number) {
    const BallEntity* ball = m_allBalls.at(number);
    if (CheckSide(number) && !ball->m_bInPocket) targets.push_back(number);
  }
  if (targets.empty() || game_.g_player == nullptr) return;
  if (const auto pick = GetRandomMember(game_.host.random, targets.size())) {
    // The pick counts from 1, hence the subtraction: with targets 2, 5 and 7, a pick of 2 turns
    // the cue to ball 5.
    game_.g_player->TurnCueToBall(targets[*pick - 1]);
  }
}

void GameMgr::SetAllBallsBreakingBouncing() {
  game_.host.log.Print("SetAllBallsBreakingBouncing");
  // The cue ball is reached through the scene's "Player" object and handled apart from the balls
  // in m_allBalls.
  if (const auto cue = game_.host.scene.FindRegistered("Player")) {
    if (auto* ball = dynamic_cast<BallEntity*>(cue->Script())) ball->SetBreakingBouncing();
  }
  for (auto& [number, ball] : m_allBalls) ball->SetBreakingBouncing();
}

// Undoes the breaking bounce for the same set of balls; CheckBallsInPocket calls it when a verdict
// ends the break.
void GameMgr::SetAllBallsNormalBouncing() {
  game_.host.log.Print("SetAllBallsNormalBouncing");
  if (const auto cue = game_.host.scene.FindRegistered("Player")) {
    if (auto* ball = dynamic_cast<BallEntity*>(cue->Script())) ball->SetNormalBouncing();
  }
  for (auto& [number, ball] : m_allBalls) ball->SetNormalBouncing();
}

}  // namespace game
