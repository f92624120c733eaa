/*
 * Turns a vertical drag into a stroke. The touch's start height is kept, each move recomputes the
 * power from the distance pulled and draws the cue back, and the release strikes if the power is
 * large enough. m_ScrollPos links the steps: Follow sets it, Update shows it as the fill, Stroke
 * multiplies the cue's force by it and Rest clears it.
 */
#include "game/ui/pages/power_bar.h"

#include <algorithm>

#include "game/graph/entities/ent_tutorial.h"
#include "game/scripts/common/random_draws.h"
#include "game/scripts/game.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/page_services.h"
#include "game/ui/controls/properties.h"
#include "platform/net_match.h"

namespace game {
namespace {

constexpr const char* kFill = "win_power";
constexpr const char* kFillAnimation = "ani_power";

// The match screen of the running match: the one the match manager drives, else the page "game".
MatchHud* ShotHud(Game& game) {
  if (game.game_mgr.m_hud != nullptr) return game.game_mgr.m_hud;
  return game.ui.Script<MatchHud>("game");
}

}  // namespace

void PowerBar::Init(platform::Control& control) {
  m_object = &control;
  m_sliderName = PropertyText(control.Properties(), "Slider", "");
}

int PowerBar::EventInit(platform::Control& control) {
  m_object = &control;
  if (!m_sliderName.empty()) m_slider = control.FindChild(m_sliderName);
  m_win_power = control.FindChild(kFill);
  if (m_win_power != nullptr) {
    // Started only to be paused: from here Update sets its time from the power, so the fill
    // follows the pull and not the clock.
    m_win_power->PlayAnimation(kFillAnimation, false);
    m_win_power->PauseAnimation(true);
  }
  Rest();
  return 1;
}

int PowerBar::EventActive(platform::Control& control) {
  m_scaley = ClientPerScreen(control);
  return 1;
}

// m_beginY was measured with the old scale, so a drag under way cannot go on and is cancelled.
void PowerBar::EventSizeChanged() {
  if (m_object != nullptr) m_scaley = ClientPerScreen(*m_object);
  CancelDrag();
}

void PowerBar::Update(double) {
  if (m_win_power != nullptr) m_win_power->SetRelativeTime(m_ScrollPos);
}

double PowerBar::BarHeight() const {
  return m_object == nullptr ? 0 : m_object->ClientSize().y;
}

double PowerBar::ThumbHeight() const {
  return m_slider == nullptr ? 0 : m_slider->ClientSize().y;
}

void PowerBar::PlaceThumb(double offset) {
  if (m_slider == nullptr) return;
  m_slider->SetClientPosition({m_slider->ClientPosition().x, offset});
}

void PowerBar::Rest() {
  m_ScrollPos = 0;
  m_downY = 0;
  PlaceThumb((BarHeight() - ThumbHeight()) / 2);
}

int PowerBar::EventTouchBegin(int id, double, double y) {
  if (m_bTouchBegin) return 1;
  m_bTouchBegin = true;
  m_beginY = y * m_scaley;
  touch_ = id;
  m_object->CaptureTouch(id);
  return 1;
}

// Heights grow upwards and thumb offsets count from the bar's middle. With a bar of 400 and a
// thumb of 40, a pull of 100 gives power 0.25 and offset 200 - 100 - 20 = 80. The thumb stops at
// -180 after a pull of 360, power 0.9, while the power still climbs to 1 at 400. A finger above
// its starting point counts as no pull.
void PowerBar::Follow(double y) {
  const double h = BarHeight();
  const double s = ThumbHeight();
  const double at = std::min(y * m_scaley, m_beginY);
  m_downY = m_beginY - at;
  m_ScrollPos = h > 0 ? std::min(m_downY / h, 1.0) : 0;
  PlaceThumb(std::max(h / 2 - m_downY - s / 2, -h / 2 + s / 2));
}

int PowerBar::EventTouchMove(int, double, double y) {
  if (!m_bTouchBegin) return 1;
  Follow(y);
  if (game_.g_player != nullptr) game_.g_player->SetPullBack(m_ScrollPos);
  return 1;
}

int PowerBar::EventTouchEnd(int id, double, double y) {
  if (!m_bTouchBegin) return 1;
  m_bTouchBegin = false;
  // Measured once more, so the stroke uses the height of the release and not that of the last
  // move.
  Follow(y);
  touch_.reset();
  m_object->ReleaseTouch(id);
  if (m_ScrollPos > kLeastPower && game_.g_player != nullptr) Stroke();
  return 1;
}

void PowerBar::Stroke() {
  GameMgr& mgr = game_.game_mgr;
  platform::CueBall& cue_ball = *game_.g_player;
  if (mgr.m_playerInfoList.empty()) return;
  double force = game_.data_cue.GetCueDataByName(mgr.m_playerInfoList[0].cueStick, CueStat::force);
  if (mgr.m_bBreaking) {
    // With force 100 and half a pull, a break strikes with 47.5 to 52.5.
    force *= RandomFloat(game_.host.random, 1 - kBreakSpread, 1 + kBreakSpread);
  }
  const double struck = force * m_ScrollPos;
  cue_ball.SetPullBack(m_ScrollPos);
  // The table refuses a stroke while the balls still roll or the cue ball is being placed; then
  // nothing was struck and the turn goes on.
  if (!cue_ball.Strike(struck)) {
    cue_ball.SetPullBack(0);
    Rest();
    return;
  }
  MatchHud* hud = ShotHud(game_);
  // The cast yields null for a missing screen as well as for one without an aim lock.
  if (auto* lock = dynamic_cast<AimLock*>(hud)) lock->SetAimLock(kAimLockSeconds);
  WearCue();
  mgr.HitWhiteBall();
  if (mgr.m_mode == MODE_WIFI) {
    // The force sent already contains the break's random factor.
    if (auto* peer = dynamic_cast<platform::PeerShots*>(&game_.host.net)) peer->SendStroke(struck);
    mgr.m_bclientSimulateover = false;
  }
  if (auto* tutorial = dynamic_cast<TutorialNode*>(mgr.ent_tutorial)) tutorial->HideInfo();
  mgr.BallHit();
  Rest();
  if (hud != nullptr) hud->ShowLRBar(false);
}

// Costs the worn cue one unit of energy per accepted stroke, in these three modes only; a cue on
// trial is spared.
void PowerBar::WearCue() {
  const int mode = game_.g_gamemodel;
  if (mode != G_MODE_PK && mode != G_MODE_WIFI && mode != G_MODE_ARENA) return;
  UserData& data = game_.record_userdata.data;
  if (data.trial_curcue) return;
  game_.record_userdata.AddCueEnergy(data.userinfo.cue, -1);
}

void PowerBar::CancelDrag() {
  // Read before the state is cleared. Hiding or resizing can bring this call with no drag under
  // way, and then the cue is left alone.
  const bool held = m_bTouchBegin || m_ScrollPos > 0;
  if (touch_ && m_object != nullptr) m_object->ReleaseTouch(*touch_);
  touch_.reset();
  m_bTouchBegin = false;
  if (held && game_.g_player != nullptr) game_.g_player->SetPullBack(0);
  Rest();
}

}  // namespace game
