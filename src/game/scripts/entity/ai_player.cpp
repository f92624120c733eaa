/*
 * Keeps the computer opponent's turn state and turns its chosen shot into a cue direction and a
 * stroke force. OnTurnBegin opens a turn and drops the last shot, SetSolution stores the new one,
 * and GetForce reads it together with the strength property. OnTurnOver closes the turn and fires
 * the entity's TurnOver port.
 */
#include "game/scripts/entity/ai_player.h"

#include "game/scripts/common/random_draws.h"
#include "game/scripts/entity/ai_force.h"
#include "game/scripts/game.h"

namespace game {
namespace {

constexpr const char* kMatchGraph = "graph/game_timer.xml";

}  // namespace

void AiPlayer::Init(platform::Entity& entity) {
  m_object = &entity;
  GameMgr& mgr = game_.game_mgr;
  mgr.SetAIPlayer(*this);
  if (mgr.m_mode == MODE_WIFI) {
    game_.g_bgraph = false;
    return;
  }
  game_.g_bgraph = true;
  game_.host.graphs.Start(kMatchGraph);
}

int AiPlayer::EntityEvent(std::string_view event, const platform::Value&, const platform::Value&,
                          const platform::Value&) {
  if (event == "Init") game_.host.log.Print("ai_player: Init");
  return 0;
}

platform::PortList AiPlayer::Ports() const {
  using platform::PortType;
  return {{{"Start", PortType::kAny}, {"TurnOver", PortType::kAny}},
          {{"TurnOver", PortType::kAny}}};
}

// TurnOver is both an input and an output: a signal coming in ends the turn, and OnTurnOver then
// fires it onward.
void AiPlayer::Input(std::string_view port, const platform::Value&) {
  if (port == "Start") {
    game_.host.log.Print("ai_player: Start");
  } else if (port == "TurnOver") {
    OnTurnOver();
  }
}

void AiPlayer::OnTurnBegin() {
  m_bInTurn = true;
  ++turn_serial_;
  // A shot left from the turn before would otherwise set this turn's force; until SetSolution is
  // called, the force rate outside the break is drawn at random.
  m_solutoin.reset();
  m_solutions.emplace();
}

void AiPlayer::OnTurnOver() {
  m_bInTurn = false;
  if (m_object != nullptr) m_object->Fire("TurnOver");
}

bool AiPlayer::IsBreaking() const {
  return game_.game_mgr.m_bBreaking;
}

bool AiPlayer::IsMoveable() const {
  return game_.game_mgr.m_bMovable;
}

double AiPlayer::GetForceRate() {
  // Without a strength property the rate is 1, which adds 0.1 to the result outside the break.
  const double force_rate = m_property ? m_property->ForceRate : 1;
  return game::GetForceRate(IsBreaking(), m_solutoin, force_rate, game_.host.random);
}

double AiPlayer::GetForce() {
  const double force_rate = m_property ? m_property->ForceRate : 1;
  return game::GetForce(IsBreaking(), m_solutoin, force_rate, game_.host.random);
}

void AiPlayer::SetCueToBall(int ball, double jitter, double seconds) {
  platform::CueBall* cue_ball = game_.g_player;
  if (cue_ball == nullptr) return;
  double angle = cue_ball->AngleToBall(ball);
  if (jitter != 0) angle += RandomFloat(game_.host.random, -jitter, jitter);
  cue_ball->TurnCueTo(angle, seconds);
}

}  // namespace game
