/*
 * Passes each table event straight on, either as a call on the game or its match manager, or as an
 * event sent to a ball's entity. No state is kept between events.
 */
#include "game/scripts/table_notices.h"

#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"

namespace game {
namespace {

// The entity of a ball of the running match, the cue ball included.
platform::Entity* EntityOf(Game& game, int ball) {
  // Ball 0 is the cue ball, found in the scene as "Player". A number missing from m_allBalls gives
  // null, which both callers test before sending.
  if (ball == 0) return game.host.scene.FindRegistered("Player");
  const auto it = game.game_mgr.m_allBalls.find(ball);
  return it == game.game_mgr.m_allBalls.end() ? nullptr : it->second->m_object;
}

}  // namespace

void TableNotices::OnStrike() {
  game_.game_mgr.CueHitBall(game_.game_mgr.m_mode == MODE_WIFI);
}

void TableNotices::OnCueBallHitBall(int ball, int order) {
  game_.WhiteBallHitBall(ball, order);
}

void TableNotices::OnBallHitCushion(int ball) {
  game_.BallHitEdge(ball);
}

void TableNotices::OnBallsTouched(int, int) {
  game_.game_mgr.BallHitBall();
}

void TableNotices::OnBallInPocket(int ball, int pocket, bool fell) {
  if (platform::Entity* entity = EntityOf(game_, ball)) {
    // The arguments travel as doubles in the order pocket, ball, fell: ball 8 dropping into pocket
    // 3 sends 3, 8, 1.
    entity->SendEvent("EnterTrigger", static_cast<double>(pocket), static_cast<double>(ball),
                      fell ? 1.0 : 0.0);
  }
}

void TableNotices::OnShotOver() {
  game_.ChangePlayer();
}

void TableNotices::OnMoveDone() {
  if (platform::Entity* cue = EntityOf(game_, 0)) cue->SendEvent("MoveDone");
}

void TableNotices::OnPocketChosen(int pocket) {
  game_.game_mgr.SelectBag(pocket);
}

}  // namespace game
