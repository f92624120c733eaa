#pragma once
// What the table reports, turned into the game's entry points: contacts and cushions for the
// judge, pocketing for the ball's entity, and the end of the shot.

#include "platform/table.h"

namespace game {

class Game;

class TableNotices final : public platform::TableEvents {
 public:
  explicit TableNotices(Game& game) : game_(game) {}

  void OnStrike() override;
  void OnCueBallHitBall(int ball, int order) override;
  void OnBallHitCushion(int ball) override;
  void OnBallsTouched(int a, int b) override;
  void OnBallInPocket(int ball, int pocket, bool fell) override;
  void OnShotOver() override;
  void OnMoveDone() override;
  void OnPocketChosen(int pocket) override;

 private:
  Game& game_;
};

}  // namespace game
