/*
 * Runs ball in hand as a chain of delayed outputs and the inputs that answer them: a reset builds
 * the sorted candidate list, the front one is taken off, and the cue ball is moved around it until
 * the move count is used up and a direct pot is tested. No step follows by itself, so the chain
 * stops if an output brings no further input. The slides before the break are timed by OnUpdate
 * instead.
 */
#include "game/graph/entities/ai_placement.h"

#include <algorithm>
#include <string>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/common/text_format.h"
#include "game/scripts/entity/ai_player.h"

namespace game {
namespace {

using platform::PortType;

constexpr int kPockets = 6;
// Placements nearer than this are no easier than one at kNearDistance, so they wait their turn.
constexpr double kTooNear = 10;
constexpr double kNearDistance = 40;
constexpr double kNothingLeftWait = 1;  // seconds
constexpr double kBreakRest = 0.3;      // seconds after each slide of the break
constexpr double kBreakSpread = 30;     // table units either way along the break line
constexpr double kBreakNudge = 3;       // table units a second slide goes on by

}  // namespace

bool compareMoveSolution(const move_solution& a, const move_solution& b) {
  return a.dist < b.dist;
}

platform::PortList ent_move_ball::Ports() const {
  return {
      {{"Reset", PortType::kAny}, {"FindNewPos", PortType::kAny}, {"AdjustPos", PortType::kAny}},
      {{"Done", PortType::kAny},
       {"PosAdjust", PortType::kAny},
       {"ChangeSolution", PortType::kAny},
       {"Failed", PortType::kAny}}};
}

void ent_move_ball::OnInput(std::string_view port, const platform::Value&) {
  if (port == "Reset") OnReset();
  if (port == "FindNewPos") OnFindNewPos();
  if (port == "AdjustPos") OnAdjustPos();
}

void ent_move_ball::OnReset() {
  moveSolutionList.clear();
  ballsToPocket.clear();
  curMoveSolution.reset();
  Analyze();
  tryCount = maxTry;
}

void ent_move_ball::Analyze() {
  const platform::CueBall* cue = Cue();
  if (cue == nullptr) return;
  for (const int ball : OwnBallsLeft(Mgr())) {
    for (int pocket = 1; pocket <= kPockets; ++pocket) {
      move_solution candidate;
      candidate.ball = ball;
      candidate.pocket = pocket;
      const platform::Placement placement = cue->PlaceFor(ball, pocket, candidate.pos);
      candidate.pos = placement.pos;
      candidate.dist = placement.dist;
      if (candidate.dist > 0) moveSolutionList.push_back(candidate);
    }
  }
  // The first sort orders the near placements among themselves before they all become 40, and the
  // stable second sort keeps that order. Distances 6, 8, 25, 40 and 55 end up as 25, 6, 8, 40, 55,
  // with the 6 and the 8 stored as 40.
  std::stable_sort(moveSolutionList.begin(), moveSolutionList.end(), compareMoveSolution);
  for (move_solution& candidate : moveSolutionList) {
    if (candidate.dist < kTooNear) candidate.dist = kNearDistance;
  }
  std::stable_sort(moveSolutionList.begin(), moveSolutionList.end(), compareMoveSolution);
}

void ent_move_ball::OnFindNewPos() {
  // With maxAdjust at 2, this input makes the first move, the next "AdjustPos" the second, and the
  // one after that runs the check.
  adjustCount = maxAdjust;
  if (moveSolutionList.empty()) {
    curMoveSolution.reset();
    FireAfter(kNothingLeftWait, "Failed");
    return;
  }
  curMoveSolution = moveSolutionList.front();
  moveSolutionList.erase(moveSolutionList.begin());
  OnAdjustPos();
}

void ent_move_ball::OnAdjustPos() {
  if (!curMoveSolution) {
    FireAfter(kNothingLeftWait, "Failed");
    return;
  }
  if (adjustCount > 0) {
    --adjustCount;
    // The wait includes the move's own time, so the next step is not asked for while the cue ball
    // is still sliding.
    const double t = MoveBall();
    FireAfter(t + RandomFloat(random_, 0, 1), "PosAdjust");
    return;
  }
  Check();
}

void ent_move_ball::Check() {
  const move_solution& candidate = *curMoveSolution;
  Log("ai ball in hand: ball " + FormatNumber(candidate.ball) + " pocket " +
      FormatNumber(candidate.pocket));
  // Cleared so that an angle found for an earlier candidate cannot count as a pot for this one.
  hitSolutino = platform::hit_solution{};
  hitSolutino.ball = candidate.ball;
  hitSolutino.ballToPocket = candidate.ball;
  hitSolutino.pocket = candidate.pocket;
  if (const platform::CueBall* cue = Cue()) cue->DirectPot(hitSolutino);
  if (hitSolutino.cueAngle > 0) {
    // Ai() is not null here, because Input drops everything that comes without an AI player in its
    // turn.
    Ai()->SetSolution(hitSolutino);
    FireAfter(RandomFloat(random_, 0, 1), "Done");
  } else if (!moveSolutionList.empty()) {
    FireAfter(RandomFloat(random_, 0, 1), "ChangeSolution");
  } else if (tryCount > 0) {
    // Reached only with the list empty, so the extra rounds all go to the last candidate. Such a
    // round makes three moves, this one and the two that adjustCount allows, and tryCount is
    // refilled only by "Reset".
    --tryCount;
    adjustCount = maxAdjust;
    const double t = MoveBall();
    FireAfter(t + RandomFloat(random_, 0, 1), "PosAdjust");
  } else {
    FireAfter(RandomFloat(random_, 0, 1), "Failed");
  }
}

double ent_move_ball::MoveBall() {
  // Offsets are taken from the candidate's position, not from randPos, so repeated moves do not
  // drift away from it.
  const platform::Position& at = curMoveSolution->pos;
  randPos = {at[0] + RandomFloat(random_, -MaxOffset, MaxOffset), at[1],
             at[2] + RandomFloat(random_, -MaxOffset, MaxOffset)};
  const double t = RandomFloat(random_, 0, 1);
  if (platform::CueBall* cue = Cue()) cue->MoveInHandTo(randPos, t);
  return t;
}

platform::PortList ent_move_to_break::Ports() const {
  return {{{"Start", PortType::kAny}}, {{"MoveOver", PortType::kAny}}};
}

void ent_move_to_break::OnInput(std::string_view port, const platform::Value&) {
  if (port != "Start") return;
  if (RandomUniform(random_) < 0.5) {
    // Half of the breaks go from where the rack put the cue ball.
    m_bMoving = false;
    Fire("MoveOver");
    return;
  }
  m_bMoving = true;
  m_moveDur = RandomFloat(random_, 0.5, 1);
  m_timer = 0;
  slide_due_ = true;
  m_moveDist = RandomFloat(random_, -kBreakSpread, kBreakSpread);
  m_move_count = RandomInt(random_, 1, 2);
}

void ent_move_to_break::OnUpdate(double dt) {
  if (!m_bMoving) return;
  if (m_timer > m_moveDur) {
    m_timer = 0;
    slide_due_ = true;
  }
  if (slide_due_) {
    slide_due_ = false;
    // Tested when a slide falls due, so "MoveOver" waits until the last slide and its rest have
    // run out.
    if (m_move_count <= 0) {
      m_bMoving = false;
      Fire("MoveOver");
      return;
    }
    --m_move_count;
    m_moveDur = RandomFloat(random_, 0.5, 1) + kBreakRest;
    // The first slide is nudged too, so the offset stays within 33 units after one slide and 36
    // after two.
    m_moveDist += RandomFloat(random_, -kBreakNudge, kBreakNudge);
    if (platform::CueBall* cue = Cue()) {
      m_pos = cue->BreakLinePoint(m_moveDist);
      cue->MoveInHandTo(m_pos, m_moveDur - kBreakRest);
    }
  }
  m_timer += dt;
}

}  // namespace game
