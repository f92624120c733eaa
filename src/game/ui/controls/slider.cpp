/*
 * Maps a touch along the control to a ratio and shows it by setting the time of a paused
 * animation. The touch events go through Follow, which stores the clamped ratio with SetRatio and
 * then raises the message, while a direct SetRatio call stays silent. m_bTouchBegin marks a drag
 * in progress and keeps a second finger from starting another.
 */
#include "game/ui/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "game/ui/controls/properties.h"

namespace game {

Slider::Slider(const platform::Tree& properties)
    : m_animation(PropertyText(properties, "animation", "")),
      m_horizon(PropertyFlag(properties, "horizon", true)) {}

void Slider::Init(platform::Control& control) {
  m_object = &control;
  if (!HasLayoutProperties(control)) return;
  m_animation = PropertyText(control.Properties(), "animation", "");
  m_horizon = PropertyFlag(control.Properties(), "horizon", true);
}

int Slider::EventInit(platform::Control& control) {
  m_object = &control;
  if (!m_animation.empty()) {
    // The animation serves as a picture of the value: it is started, set to the stored ratio and
    // paused there. A ratio set before this point is therefore shown as well.
    control.PlayAnimation(m_animation, false);
    control.SetRelativeTime(m_ratio);
    control.PauseAnimation(true);
  }
  // Replaces an ID given earlier through SetID, so a caller's own ID has to be set after this
  // event.
  m_ID = control.LayoutId();
  return 1;
}

// Uses m_object unchecked, so the control must be bound first.
void Slider::EnableSlider(bool enable) {
  m_object->SetInputEnabled(enable);
  m_object->SetTint(enable ? kEnabledTint : kDisabledTint);
}

void Slider::SetRatio(double value) {
  m_ratio = std::clamp(value, 0.0, 1.0);
  if (m_object != nullptr && !m_animation.empty()) m_object->SetRelativeTime(m_ratio);
}

double Slider::CaculRatio(double x, double y) const {
  const platform::Vec2 centre = m_object->ScreenPosition();
  const platform::Vec2 size = m_object->ScreenSize();
  const double length = m_horizon ? size.x : size.y;
  if (length <= 0) return 0;
  // The screen position is the control's centre, so half the size leads to the edge: centre 500,
  // width 200 and x 450 give 50 / 200 = 0.25.
  const double along = m_horizon ? x - (centre.x - size.x / 2) : y - (centre.y - size.y / 2);
  return std::clamp(along / length, 0.0, 1.0);
}

void Slider::Follow(double x, double y) {
  SetRatio(CaculRatio(x, y));
  m_object->Raise("SLD_CHANGE", static_cast<double>(m_ID), std::floor(m_ratio * m_range));
}

int Slider::EventTouchBegin(int id, double x, double y) {
  if (m_bTouchBegin) return 1;
  m_object->CaptureTouch(id);
  m_bTouchBegin = true;
  Follow(x, y);
  return 1;
}

int Slider::EventTouchMove(int /*id*/, double x, double y) {
  if (m_bTouchBegin) Follow(x, y);
  return 1;
}

int Slider::EventTouchEnd(int id, double x, double y) {
  // A drag already ended by a lost capture raises no further message here.
  if (!m_bTouchBegin) return 0;
  m_bTouchBegin = false;
  Follow(x, y);
  m_object->ReleaseTouch(id);
  return 1;
}

}  // namespace game
