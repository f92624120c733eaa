/*
 * Turns a vertical drag into small changes of the player's aim. Each move computes a wheel
 * position from the whole way since touch-down, and the difference from the last position turns
 * the aim and rolls the strip. EndDrag brings thumb and position back to rest after a release, a
 * lost capture, a hide or a resize, so the next drag starts from the middle again. The scale from
 * screen to client units is taken on activation and must be known before a touch is measured.
 */
#include "game/ui/pages/aim_wheel.h"

#include <algorithm>
#include <cmath>

#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/controls/properties.h"
#include "game/ui/pages/power_bar.h"
#include "platform/net_match.h"

namespace game {
namespace {

// Name of the child that RollStrip moves; if it is not found, the wheel still turns the aim.
constexpr const char* kStrip = "hudongtiao";

}  // namespace

void AimWheel::Init(platform::Control& control) {
  m_object = &control;
  m_sliderName = PropertyText(control.Properties(), "Slider", "");
  // A negative period becomes 0, which RollStrip takes as no wrapping.
  period_ = std::max(PropertyNumber(control.Properties(), "Period", 0), 0.0);
}

int AimWheel::EventInit(platform::Control& control) {
  m_object = &control;
  if (!m_sliderName.empty()) m_slider = control.FindChild(m_sliderName);
  m_ScrollPos = kRest;
  m_lastScrollPos = kRest;
  PlaceThumb(0);
  m_hudong = control.FindChild(kStrip);
  return 1;
}

int AimWheel::EventActive(platform::Control& control) {
  m_scaley = ClientPerScreen(control);
  return 1;
}

void AimWheel::EventSizeChanged() {
  if (m_object != nullptr) m_scaley = ClientPerScreen(*m_object);
  // The drag's start was converted with the old scale, so going on with the new one would make the
  // aim jump.
  EndDrag();
}

void AimWheel::PlaceThumb(double offset) {
  if (m_slider == nullptr || m_object == nullptr) return;
  // A thumb taller than the wheel gets a travel of 0, which keeps the clamp's bounds in order.
  const double half = std::max((m_object->ClientSize().y - m_slider->ClientSize().y) / 2, 0.0);
  m_slider->SetClientPosition({m_slider->ClientPosition().x, std::clamp(offset, -half, half)});
}

void AimWheel::RollStrip(double change) {
  if (m_hudong == nullptr) return;
  const platform::Vec2 at = m_hudong->ClientPosition();
  double y = at.y - kStripTravel * change;
  // The strip repeats its ticks, so it rolls on for ever within one period.
  if (period_ > 0) y -= period_ * std::floor(y / period_ + 0.5);
  m_hudong->SetClientPosition({at.x, y});
}

int AimWheel::EventTouchBegin(int id, double, double y) {
  if (m_bTouchBegin) return 1;
  m_bTouchBegin = true;
  m_beginY = y * m_scaley;
  touch_ = id;
  m_object->CaptureTouch(id);
  m_lastScrollPos = m_ScrollPos;
  return 1;
}

// The wheel position starts where it rests, so the first move turns only as far as the finger
// went; the thumb follows the finger from the centre and stops at the ends of the wheel.
int AimWheel::EventTouchMove(int, double, double y) {
  if (!m_bTouchBegin) return 1;
  const double h = m_object->ClientSize().y;
  const double travel = m_beginY - y * m_scaley;
  m_downY = travel + h / 2;
  // On a wheel 400 high, a finger 100 down gives 300 / 400 = 0.75, a first change of 0.25. Past an
  // end the position stays at 0 or 1 and the aim stops turning until the finger comes back within
  // range.
  m_ScrollPos = h > 0 ? std::clamp(m_downY / h, 0.0, 1.0) : kRest;
  PlaceThumb(h / 2 - m_downY);
  if (game_.g_player == nullptr) return 1;
  const double change = m_ScrollPos - m_lastScrollPos;
  game_.g_player->TurnAimFine(kFineFactor, change);
  RollStrip(change);
  m_lastScrollPos = m_ScrollPos;
  return 1;
}

int AimWheel::EventTouchEnd(int, double, double) {
  if (!m_bTouchBegin) return 1;
  EndDrag();
  // In this mode the aim goes to the peer once per finished drag, not on each move, and only if
  // the network object can send it.
  if (game_.game_mgr.m_mode == MODE_WIFI) {
    if (auto* peer = dynamic_cast<platform::PeerShots*>(&game_.host.net)) peer->SendAim();
  }
  return 1;
}

void AimWheel::EndDrag() {
  // Without a recorded touch there is nothing to release, so this may also run when no drag is on.
  if (touch_ && m_object != nullptr) m_object->ReleaseTouch(*touch_);
  touch_.reset();
  m_bTouchBegin = false;
  m_ScrollPos = kRest;
  m_lastScrollPos = kRest;
  PlaceThumb(0);
}

void AimWheel::EventHide() {
  EndDrag();
  // A release leaves the strip where it rolled to; hiding also sets it back to the middle.
  if (m_hudong != nullptr) m_hudong->SetClientPosition({m_hudong->ClientPosition().x, 0});
}

}  // namespace game
