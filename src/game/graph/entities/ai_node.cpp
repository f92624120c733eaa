/*
 * Ties a node's work to one AI turn. Input stamps the node with the current turn serial before
 * OnInput runs, and Update passes frames on to OnUpdate only while that serial still matches. Once
 * it doesn't, waiting outputs are cancelled and OnTurnLost stops what the node was running.
 */
#include "game/graph/entities/ai_node.h"

#include "game/scripts/entity/ai_player.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"

namespace game {

void AiNode::Update(double dt) {
  if (InTurn()) {
    if (working_) OnUpdate(dt);
    return;
  }
  // This comes before the working_ test so that a waiting output is cancelled even when the node
  // has no work running.
  if (m_object != nullptr && m_object->HasPending()) m_object->CancelPending();
  if (!working_) return;
  working_ = false;
  OnTurnLost();
}

void AiNode::Input(std::string_view port, const platform::Value& value) {
  const AiPlayer* ai = Ai();
  if (ai == nullptr || !ai->IsAITurn()) return;
  if (ai->TurnSerial() != turn_) {
    // Whatever is left of an earlier turn goes before this turn's work begins.
    if (m_object != nullptr && m_object->HasPending()) m_object->CancelPending();
    // Needed when a new turn's first input arrives before Update has seen the old turn end.
    if (working_) OnTurnLost();
    turn_ = ai->TurnSerial();
  }
  working_ = true;
  OnInput(port, value);
}

bool AiNode::InTurn() const {
  const AiPlayer* ai = Ai();
  return ai != nullptr && ai->IsAITurn() && ai->TurnSerial() == turn_;
}

AiPlayer* AiNode::Ai() const {
  return game_.game_mgr.m_aiPlayer;
}

platform::CueBall* AiNode::Cue() const {
  return game_.g_player;
}

GameMgr& AiNode::Mgr() const {
  return game_.game_mgr;
}

void AiNode::Log(std::string_view line) const {
  game_.host.log.Print(line);
}

void AiNode::Fire(std::string_view output) {
  if (m_object != nullptr) m_object->Fire(output);
}

void AiNode::Fire(std::string_view output, double number) {
  if (m_object != nullptr) m_object->Fire(output, number);
}

void AiNode::FireAfter(double wait, std::string_view output) {
  if (m_object != nullptr) m_object->FireAfter(wait, output);
}

void AiNode::FireAfter(double wait, std::string_view output, double number) {
  if (m_object != nullptr) m_object->FireAfter(wait, output, number);
}

std::vector<int> OwnBallsLeft(const GameMgr& mgr) {
  std::vector<int> own;
  // A null or pocketed ball is skipped, but a missing number ends the list: with 1, 2 and 4
  // registered, 4 is not looked at.
  for (int n = 1;; ++n) {
    const auto it = mgr.m_allBalls.find(n);
    if (it == mgr.m_allBalls.end()) break;
    const BallEntity* ball = it->second;
    if (ball == nullptr || ball->m_bInPocket) continue;
    if (mgr.CheckSide(n)) own.push_back(n);
  }
  return own;
}

}  // namespace game
