#include "game/graph/entities/ent_tutorial.h"

#include <numbers>

#include "game/graph/entities/lesson_kinds.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"
#include "game/scripts/match/match_hud.h"

namespace game {
namespace {

constexpr const char* kGraph = "graph/tutorial.xml";
constexpr int kTutorialBall = 1;  // the ball the lesson is about; the scene must place it
constexpr double kSwingAngle = std::numbers::pi / 10;  // radians either side of the table's x axis
constexpr double kSwingSeconds = 5;  // one sweep of the cue towards the other side
constexpr double kSwingEvery = 2;    // seconds; the hand and the cue turn back this often

}  // namespace

platform::PortList TutorialNode::Ports() const {
  using platform::PortType;
  return {{{"GameCamera", PortType::kAny},
           {"StickControlAnimShow", PortType::kAny},
           {"StickControlAnimHide", PortType::kAny},
           {"TutorialOver", PortType::kAny},
           {"ContinueGame", PortType::kAny},
           {"ShowInfoWin1", PortType::kAny},
           {"ShowInfoWin2", PortType::kAny},
           {"ShowScrollBar", PortType::kAny},
           {"ScrollAnimShow", PortType::kAny},
           {"ScrollAnimHide", PortType::kAny}},
          {{"PlayerControlCue", PortType::kString},
           {"PlayerApplyPower", PortType::kString},
           {"MissedBall", PortType::kString},
           {"Done", PortType::kAny}}};
}

void TutorialNode::Init(platform::NodeHandle& handle) {
  m_object = &handle;
  m_hud = game_.game_mgr.m_hud;
  game_.game_mgr.ent_tutorial = this;
}

void TutorialNode::Input(std::string_view port, const platform::Value&) {
  if (port == "GameCamera") {
    OnGameCamera();
  } else if (port == "StickControlAnimShow") {
    OnStickControlAnimShow();
  } else if (port == "StickControlAnimHide") {
    OnStickControlAnimHide();
  } else if (port == "TutorialOver") {
    OnTutorialOver();
  } else if (port == "ContinueGame") {
    OnContinuegame();
  }
}

void TutorialNode::Update(double dt) {
  if (m_bStickControlAnim) Swing(dt);
  if (tutorial_step == 1 && m_bAiming) TestAim();
}

void TutorialNode::OnGameCamera() {
  OpenLessonDialog(game_, "", "gd_before", "tips_inf4");
  if (m_hud != nullptr) m_hud->HideAll(true);
}

void TutorialNode::OnStickControlAnimShow() {
  m_bStickControlAnim = true;
  m_timer = 0;
  m_anim_step = 0;
  if (m_hud != nullptr) {
    if (platform::Control* hand = m_hud->HandOnCue()) hand->SetVisible(true);
    m_hud->PlayCueHandAnim(m_anim_step);
  }
  TurnCueForStep();
  game_.game_mgr.ResetCueData();
}

void TutorialNode::Swing(double dt) {
  m_timer += dt;
  if (m_timer <= kSwingEvery) return;
  // What lies beyond the period is dropped, so each swing starts afresh.
  m_timer = 0;
  m_anim_step = 1 - m_anim_step;
  if (m_hud != nullptr) m_hud->PlayCueHandAnim(m_anim_step);
  TurnCueForStep();
}

void TutorialNode::TurnCueForStep() {
  if (platform::CueBall* cue_ball = game_.g_player) {
    cue_ball->TurnCueTo(m_anim_step == 0 ? kSwingAngle : -kSwingAngle, kSwingSeconds);
  }
}

void TutorialNode::OnStickControlAnimHide() {
  ++tutorial_step;
  m_bStickControlAnim = false;
  if (m_hud != nullptr) {
    if (platform::Control* hand = m_hud->HandOnCue()) hand->SetVisible(false);
  }
  if (m_object != nullptr) m_object->Fire("PlayerControlCue", "gd_aming");
  // A turn to where the cue points now, at once, ends the swing under way.
  if (platform::CueBall* cue_ball = game_.g_player) cue_ball->TurnCueTo(cue_ball->CueAngle(), 0);
  m_bAiming = true;
}

void TutorialNode::TestAim() {
  platform::CueBall* cue_ball = game_.g_player;
  if (cue_ball == nullptr) return;
  const bool on_target = cue_ball->FirstHit(kTutorialBall, cue_ball->CueAngle(), false) > 0;
  if (on_target == m_bTouchingBall) return;
  m_bTouchingBall = on_target;
  if (on_target) {
    if (m_hud != nullptr) m_hud->ShowLRBar(true);
    ShowPowerHand(true);
    if (m_object != nullptr) m_object->Fire("PlayerApplyPower", "gd_apply_power");
  } else {
    ShowPowerHand(false);
    if (m_object != nullptr) m_object->Fire("PlayerControlCue", "gd_aming");
  }
}

void TutorialNode::ShowPowerHand(bool shown) {
  if (m_hud == nullptr) return;
  m_hud->ShowPowerHandAnim(shown);
  if (shown) m_hud->PlayPowerHandAnim();
}

void TutorialNode::HideInfo() {
  if (m_hud != nullptr) {
    if (platform::Control* label = m_hud->TutorialLabel()) label->SetVisible(false);
  }
  m_bAiming = false;
  ShowPowerHand(false);
}

void TutorialNode::CheckPocket() {
  GameMgr& mgr = game_.game_mgr;
  const std::vector<int>& fallen = mgr.m_ballsInPocketCurRound;
  const bool made = !fallen.empty() && fallen.front() != 0;
  if (made) {
    if (m_object != nullptr) m_object->Fire("Done");
    OpenLessonDialog(game_, "gd_congratulations", "gd_you_r_ready", "gd_play_now", "tutorial_over");
    ShowPowerHand(false);
    Unregister();
    game_.Save();
    return;
  }
  if (m_object != nullptr) m_object->Fire("MissedBall", "gd_miss_and_try_again");
  mgr.ResetWhiteBall();
  // Ball 1 that fell after the cue ball, or off the table, goes back on its spot: without it the
  // shot could never be made. The cue ball is back first, so that it cannot stand in the way.
  const auto ball = mgr.m_allBalls.find(kTutorialBall);
  if (ball != mgr.m_allBalls.end() && ball->second != nullptr && ball->second->m_bInPocket) {
    ball->second->Reset();
  }
  m_bAiming = true;
  m_bTouchingBall = false;
}

void TutorialNode::OnTutorialOver() {
  Unregister();
}

void TutorialNode::OnContinuegame() {
  // The match manager must not call into a node that is about to go.
  Unregister();
  game_.host.graphs.Remove(kGraph);
}

void TutorialNode::Unregister() {
  if (game_.game_mgr.ent_tutorial == this) game_.game_mgr.ent_tutorial = nullptr;
}

platform::PortList TutorialTextNode::Ports() const {
  return {{{"SetText", platform::PortType::kString}}, {}};
}

void TutorialTextNode::Init(platform::NodeHandle& handle) {
  m_object = &handle;
  m_hud = game_.game_mgr.m_hud;
}

void TutorialTextNode::Input(std::string_view port, const platform::Value& value) {
  if (port == "SetText") OnSetText(platform::AsText(value));
}

void TutorialTextNode::OnSetText(std::string_view text_id) {
  if (m_hud != nullptr) m_hud->SetTutorialText(text_id);
}

}  // namespace game
