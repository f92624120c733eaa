/*
 * Turns the computer opponent's turn state into graph events, and tells the graph host how to
 * build each of its nodes. Update polls the AI player and compares it with a remembered serial and
 * flag, so one turn start or end is announced once. The factories hold the game by reference, so
 * the game must outlive them.
 */
#include "game/graph/entities/ai_plan.h"

#include <memory>
#include <string>

#include "game/graph/entities/ai_aiming.h"
#include "game/graph/entities/ai_fallbacks.h"
#include "game/graph/entities/ai_placement.h"
#include "game/graph/entities/ai_search.h"
#include "game/scripts/entity/ai_player.h"
#include "game/scripts/game.h"

namespace game {
namespace {

using platform::PortType;

// Node needs a constructor taking the game and the random source. ent_ai_plan takes the game
// alone, so it is registered by hand.
template <typename Node>
void Register(Game& game, std::string kind) {
  game.host.graphs.RegisterKind(
      std::move(kind), {platform::Tree::Object{},
                        [&game] { return std::make_unique<Node>(game, game.host.random); }});
}

}  // namespace

platform::PortList ent_ai_plan::Ports() const {
  return {{},
          {{"Stop", PortType::kAny},
           {"Break", PortType::kAny},
           {"BallInHand", PortType::kAny},
           {"Search", PortType::kAny}}};
}

void ent_ai_plan::Update(double) {
  if (m_object == nullptr) return;
  const AiPlayer* ai = game_.game_mgr.m_aiPlayer;
  const bool ai_turn = ai != nullptr && ai->IsAITurn();
  // Comparing serials, not just the flag, lets a second AI turn start afresh even if no update saw
  // a gap between the two.
  if (ai_turn && ai->TurnSerial() != turn_) {
    turn_ = ai->TurnSerial();
    in_turn_ = true;
    m_object->Fire("Stop");
    // The order is a priority: a turn that is both breaking and moveable fires "Break" alone.
    if (ai->IsBreaking()) {
      m_object->Fire("Break");
    } else if (ai->IsMoveable()) {
      m_object->Fire("BallInHand");
    } else {
      m_object->Fire("Search");
    }
    return;
  }
  // A null AI player also makes ai_turn false, so its disappearance ends the plan as a finished
  // turn does.
  if (!ai_turn && in_turn_) {
    in_turn_ = false;
    m_object->Fire("Stop");
  }
}

void RegisterAiNodes(Game& game) {
  game.host.graphs.RegisterKind("ent_ai_plan", {platform::Tree::Object{}, [&game] {
                                                  return std::make_unique<ent_ai_plan>(game);
                                                }});
  Register<ent_ai_find_solution>(game, "ent_ai_find_solution");
  Register<ent_ai_pick_pocket>(game, "ent_ai_pick_pocket");
  Register<ent_ai_aiming>(game, "ent_ai_aiming");
  Register<ent_aming_bounce>(game, "ent_aming_bounce");
  Register<ent_ai_random>(game, "ent_ai_random");
  Register<ent_ai_angling>(game, "ent_ai_angling");
  Register<ent_set_cue_to_angle>(game, "ent_set_cue_to_angle");
  Register<ent_set_cue_to_ball>(game, "ent_set_cue_to_ball");
  Register<ent_ai_breaking>(game, "ent_ai_breaking");
  Register<ent_ai_shoot>(game, "ent_ai_shoot");
  Register<ent_ai_choose_random_ball>(game, "ent_ai_choose_random_ball");
  Register<ent_scan_direct>(game, "ent_scan_direct");
  Register<ent_scan_bounce>(game, "ent_scan_bounce");
  Register<ent_move_ball>(game, "ent_move_ball");
  Register<ent_move_to_break>(game, "ent_move_to_break");
}

}  // namespace game
