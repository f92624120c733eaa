#pragma once
// The first-play tutorial teaches one shot. The cue swings by itself until the player takes it,
// the player turns it onto ball 1 and pulls the power bar, and the shot is made when ball 1 is the
// first ball to fall. While the node is registered with the match manager it judges every shot in
// place of the 8-ball rules, and no turn clock runs.

#include <string_view>

#include "game/scripts/match/game_mgr.h"
#include "platform/graph.h"

namespace game {

class Game;
class MatchHud;

// Kind "ent_tutorial".
class TutorialNode final : public platform::GraphNode, public LessonCheck {
 public:
  explicit TutorialNode(Game& game) : game_(game) {}

  platform::PortList Ports() const override;
  // Keeps the handle and the HUD and registers the node with the match manager.
  void Init(platform::NodeHandle& handle) override;
  // The swing of the demonstration and, once the player holds the cue, the on-target test.
  void Update(double dt) override;
  void Input(std::string_view port, const platform::Value& value) override;

  void OnGameCamera();
  void OnStickControlAnimShow();
  // The player takes the cue. The HUD calls it when a finger drags over the table while
  // tutorial_step is 0.
  void OnStickControlAnimHide();
  void OnTutorialOver();
  void OnContinuegame();
  // The player struck; from the power bar.
  void HideInfo();
  // The end of every shot, from the match manager.
  void CheckPocket() override;

  platform::NodeHandle* m_object = nullptr;
  MatchHud* m_hud = nullptr;
  int tutorial_step = 0;  // 0 while the cue swings by itself, 1 once the player has taken it
  bool m_bStickControlAnim = false;
  double m_timer = 0;   // seconds since the last swing
  int m_anim_step = 0;  // 0 swings to +pi/10 with the hand moving down, 1 to -pi/10 moving up
  bool m_bAiming = false;
  bool m_bTouchingBall = false;  // the cue was on ball 1 at the last test

 private:
  void Swing(double dt);
  void TestAim();
  void TurnCueForStep();
  void ShowPowerHand(bool shown);
  void Unregister();

  Game& game_;
};

// Kind "ent_tutorial_text": shows each text id it gets on the HUD's tutorial label.
class TutorialTextNode final : public platform::GraphNode {
 public:
  explicit TutorialTextNode(Game& game) : game_(game) {}

  platform::PortList Ports() const override;
  void Init(platform::NodeHandle& handle) override;
  void Input(std::string_view port, const platform::Value& value) override;

  void OnSetText(std::string_view text_id);

  platform::NodeHandle* m_object = nullptr;
  MatchHud* m_hud = nullptr;

 private:
  Game& game_;
};

}  // namespace game
