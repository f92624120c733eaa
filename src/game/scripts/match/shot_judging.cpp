// The judge at the table: the shot's records as the table reports them, the verdict applied once
// the balls are at rest, and the pocket call.

#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/judge.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/match/match_rewards.h"
#include "game/scripts/match/shot_bookkeeping.h"

namespace game {
namespace {

constexpr double kPocketTouchRadius = 5;
constexpr int kEveryPocket = -1;

// The menu mode whose counters a shot advances: none for the matches that count for nothing.
MenuMode CountingMenu(int menu_mode, int match_mode) {
  const MatchCounting counting = CountingFor(menu_mode, match_mode);
  // G_MODE_LOCAL is not among the modes TallyShot counts, so tasks, achievements and the profile
  // stay still, while the visit's pots are tallied all the same.
  return counting.duel || counting.arena ? static_cast<MenuMode>(menu_mode) : G_MODE_LOCAL;
}

}  // namespace

// Called while the balls still move: it only collects, and CheckBallsInPocket judges the collected
// shot later.
void GameMgr::Logic(int ball, int pocket) {
  if (!IsBallNumber(ball)) {
    game_.host.log.Print("Logic: no ball " + std::to_string(ball));
    return;
  }
  m_ballsInPocketCurRound.push_back(ball);
  // The cue ball, number 0, enters the shot's lists but is never marked as out of play, since it
  // comes back to the table.
  if (ball > 0) m_ballsMark[ball] = true;
  m_shotRecord.AddLeftPlay(ball, pocket);
  if (m_hud != nullptr) m_hud->SetLogText("/" + std::to_string(ball));
}

void GameMgr::OnBallOffTable(int ball) {
  if (ball == kEightBall) {
    m_b8OffTable = true;
  } else {
    m_bBallOffTable = true;
  }
  m_shotRecord.MarkOffTable(ball);
}

// Judges the finished shot and applies the verdict. It builds the table as it was before the shot,
// asks Judge, and then updates counters, flags and groups before it passes the turn. RoundOver
// calls it before RoundBegin, which clears the record read here.
void GameMgr::CheckBallsInPocket() {
  if (m_playerInfoList.size() < 2 || m_curPlayerInfo == nullptr || m_waitingPlayerInfo == nullptr) {
    return;
  }
  // These references stay with the two players even after ChangePlayer swaps the pointers.
  PlayerInfo& shooter = *m_curPlayerInfo;
  PlayerInfo& waiting = *m_waitingPlayerInfo;
  std::string potted;
  for (int ball : m_ballsInPocketCurRound) potted += " " + std::to_string(ball);
  game_.host.log.Print("CheckBallsInPocket:" + (potted.empty() ? std::string(" none") : potted));

  TableState table;
  table.mode = static_cast<MatchMode>(m_mode);
  table.call_mode = static_cast<CallMode>(m_callMode);
  table.called_pocket = m_callPockIndex;
  table.breaking = m_bBreaking;
  table.turn = m_curRound;
  table.shooter = {static_cast<Side>(shooter.ballSide),
                   static_cast<PlayerType>(shooter.playerType)};
  table.waiting = {static_cast<Side>(waiting.ballSide),
                   static_cast<PlayerType>(waiting.playerType)};
  table.shooter_is_player1 = LocalTurn();
  for (const auto& [ball, out] : m_ballsMark) {
    if (out) table.out_of_play.Add(ball);
  }
  // A copy, so the adjustments below do not change the collected record.
  ShotRecord shot = m_shotRecord;
  shot.time_up = shot.time_up || m_bTimeUp;
  // TimeUp sets both m_bFoul and m_bTimeUp; without the second test a time-out would also reach
  // the judge as a foul reported by the table.
  shot.foul_reported = m_bFoul && !m_bTimeUp;
  BallSet this_shot;
  for (const LeftPlay& entry : shot.left_play) this_shot.Add(entry.ball);
  BallSet before;
  for (int ball = 1; ball <= kLastBall; ++ball) {
    // Logic has already marked this shot's balls, so they are taken out again. With 3 potted
    // earlier and 5 now, the marks hold 3 and 5, this_shot holds 5, and before holds only 3.
    if (table.out_of_play.Has(ball) && !this_shot.Has(ball)) before.Add(ball);
  }
  table.out_of_play = before;

  const Verdict verdict = Judge(shot, table);
  m_bHitWrongBall = verdict.foul == Foul::kWrongFirstContact;
  m_bOneShotFirstHit = shot.first_contact.empty();

  if (verdict.cue_ball_potted) ResetWhiteBall();
  if (verdict.message) ShowRule(verdict.message->first, verdict.message->second);

  const ShotTally tally = TallyShot(verdict, CountingMenu(game_.g_gamemodel, m_mode));
  ApplyTally(tally, game_.record_userdata);
  // The count runs on over the turns of a visit; RoundBegin sets it back to 0 when the opponent's
  // turn starts.
  m_comboPotCount += tally.visit_pots;
  if (m_comboPotCount > m_maxComboPotCount) m_maxComboPotCount = m_comboPotCount;

  if (verdict.groups_chosen && m_hud != nullptr) m_hud->ChooseSide(verdict.groups_chosen->local);
  // Keeps a foul that was already set and must come before ChangePlayer, which reads the flag to
  // let the incoming player move the cue ball.
  m_bFoul = m_bFoul || verdict.IsFoul();

  if (verdict.game_over) {
    m_bLose8 = verdict.game_over->LostOn8();
    // The method goes on after the game is decided; RoundOver reads m_bGameOver afterwards and
    // begins no turn once it is set.
    GameOver(verdict.game_over->winner == Winner::kShooter ? shooter : waiting);
  }
  if (verdict.ends_break && m_bBreaking) {
    SetAllBallsNormalBouncing();
    // Must be cleared before the next RoundBegin, which would otherwise give the balls their
    // breaking bounce again.
    m_bBreaking = false;
  }
  // The groups the next turn starts with, before the turn passes: its messages and its pocket
  // call depend on them.
  shooter.ballSide = verdict.shooter_side;
  waiting.ballSide = verdict.waiting_side;
  shooter.ballScore = verdict.shooter_score;
  waiting.ballScore = verdict.waiting_score;
  // Once a group is finished the flag stays set, whatever later verdicts say.
  m_bSmallBallsFinished = m_bSmallBallsFinished || verdict.solids_cleared;
  m_bBigBallsFinished = m_bBigBallsFinished || verdict.stripes_cleared;
  if (verdict.turn_passes) ChangePlayer();
  if (verdict.cue_ball_potted) ResetWhiteBall();
}

void GameMgr::BeginSelectBall(bool on) {
  platform::CueBall* cue_ball = game_.g_player;
  if (cue_ball == nullptr) return;
  cue_ball->SetPocketChoice(on);
  if (on) {
    cue_ball->ShowPocketMarker(kEveryPocket);
    cue_ball->SetPocketTouchRadius(kPocketTouchRadius);
  } else {
    cue_ball->ShowPocketMarker(0);
  }
}

void GameMgr::SelectBag(int pocket, std::optional<bool> client) {
  if (pocket < 1 || pocket > 6) {
    game_.host.log.Print("SelectBag: no pocket " + std::to_string(pocket));
    return;
  }
  // Only a call without `client` is sent on, so a choice made with it set is not sent to the peer
  // again.
  if (m_mode == MODE_WIFI && !client) SendPeerCommand(8, pocket, "cue");
  BeginSelectBall(false);
  if (platform::CueBall* cue_ball = game_.g_player) {
    // Comes after BeginSelectBall(false), which sets the marker to 0 and would wipe the chosen
    // pocket.
    cue_ball->ShowPocketMarker(pocket);
    cue_ball->ShowCue(true);
  }
  // The judge reads this as the called pocket; RoundBegin sets it back to 0 for every turn.
  m_callPockIndex = pocket;
  if (m_hud != nullptr && m_curPlayerInfo != nullptr) {
    m_hud->ShowLRBar(m_curPlayerInfo->playerType == TYPE_LOCAL);
  }
}

void GameMgr::GameInfoBreaking() {
  if (m_curPlayerInfo == nullptr) return;
  const auto message = BreakMessage(static_cast<PlayerType>(m_curPlayerInfo->playerType),
                                    static_cast<MatchMode>(m_mode));
  // BreakMessage may give nothing for this player and mode, and then the last rule message stays.
  if (message) ShowRule(message->first, message->second);
}

}  // namespace game
