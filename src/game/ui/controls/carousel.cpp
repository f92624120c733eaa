/*
 * Places a control's children on a circle by recomputing their positions from one turn value. In
 * ListCircular, touches set the target m_DesireScrollPos, Update eases m_ScrollPos toward it, and
 * CalcLayout turns the result into angles, sizes and opacity. The two positions are degrees that
 * may pass a full turn or fall below zero; wrapping happens at layout. CircularSpin has no motion
 * of its own and applies the last turn it was given. The carousel's touch handlers need a control
 * attached beforehand.
 */
#include "game/ui/controls/carousel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/ui/controls/properties.h"

namespace game {

namespace {

constexpr double kMaxFrame = 0.033;  // seconds
constexpr double kFollowRate = 10;   // per second, toward the target
constexpr double kTapRadius = 10;    // screen units

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

}  // namespace

ListCircular::ListCircular(WidgetServices services, const platform::Tree& properties)
    : services_(services) {
  Configure(properties);
}

void ListCircular::Configure(const platform::Tree& properties) {
  m_radius = PropertyNumber(properties, "Radius", 0.5);
  m_degree = PropertyNumber(properties, "Degree", 25);
  m_range = PropertyNumber(properties, "Range", 70);
  m_fade = PropertyNumber(properties, "Fade", 30);
  m_scale = PropertyNumber(properties, "Scale", 1.414);
}

void ListCircular::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

int ListCircular::EventInit(platform::Control& control) {
  m_object = &control;
  return 1;
}

int ListCircular::EventActive(platform::Control& control) {
  m_object = &control;
  CalcLayout();
  return 1;
}

void ListCircular::CalcLayout() {
  if (m_object == nullptr) return;
  const int n = m_object->ChildCount();
  m_ctrls.clear();
  m_rotates.clear();
  // Also protects the divisions by m_degree and n below.
  if (n == 0 || m_degree <= 0) return;
  const double full_turn = n * m_degree;
  const double radius = m_object->ClientSize().x * m_radius;
  const platform::Vec2 centre = m_object->ClientPosition();
  // fmod keeps the sign of the scroll position. With 20 children 25 degrees apart and a range of
  // 70, -100 becomes 400, while -50 stays and selects -2, which GetSelect reads as 18. At 495 the
  // rounding gives 20, which the remainder turns into child 0.
  double s = std::fmod(m_ScrollPos, full_turn);
  if (s < -m_range) s += full_turn;
  m_select = static_cast<int>(std::floor(s / m_degree + 0.5)) % n;

  double smallest = m_range, largest = -m_range;
  for (int k = 0; k < n; ++k) {
    platform::Control* child = m_object->Child(k);
    // Hidden first; Show brings back those that get a place on the arc.
    child->SetVisible(false);
    const double a = k * m_degree - s;
    if (a < -m_range || a > m_range) continue;
    m_ctrls.push_back(child);
    m_rotates.push_back(a);
    smallest = std::min(smallest, a);
    largest = std::max(largest, a);
  }
  // Near the first or the last child the arc is filled from the other end.
  for (int k = n - 1; static_cast<int>(m_ctrls.size()) < n && smallest - m_degree > -m_range; --k) {
    // With 20 children at 25 degrees and child 0 in front, the first pass places 0, 1 and 2 at 0,
    // 25 and 50. This loop adds child 19 at -25 and 18 at -50, then stops because -75 is outside
    // the range of 70.
    smallest -= m_degree;
    m_ctrls.push_back(m_object->Child(k));
    m_rotates.push_back(smallest);
  }
  for (int k = 0; static_cast<int>(m_ctrls.size()) < n && largest + m_degree < m_range; ++k) {
    largest += m_degree;
    m_ctrls.push_back(m_object->Child(k));
    m_rotates.push_back(largest);
  }
  for (std::size_t i = 0; i < m_ctrls.size(); ++i) Show(*m_ctrls[i], m_rotates[i], radius, centre);
  m_object->UpdateTransform();
}

// The second coordinate is 0 at the front and falls as the angle grows, which makes the sides
// recede. The scale drops linearly over one step: 1.414 in front, 1.207 at 12.5 degrees, 1 from 25
// on.
void ListCircular::Show(platform::Control& child, double angle, double radius,
                        platform::Vec2 centre) {
  const double r = Radians(angle);
  const double off_front = std::abs(angle);
  const double scale = off_front < m_degree ? m_scale - off_front / m_degree * (m_scale - 1) : 1.0;
  child.SetVisible(true);
  child.Set3D({centre.x + radius * std::sin(r), -radius + radius * std::cos(r), centre.y}, angle,
              scale);
  // With Fade 30 and Range 70, a child at 50 degrees gets 0.5 and one at 70 gets 0. CalcLayout
  // passes no angle beyond the range, so equal Fade and Range never reach the division.
  child.SetAlpha(off_front > m_fade ? 1 - (off_front - m_fade) / (m_range - m_fade) : 1.0);
}

int ListCircular::GetSelect() const {
  const int n = m_object == nullptr ? 0 : m_object->ChildCount();
  return m_select < 0 ? m_select + n : m_select;
}

void ListCircular::SetPosition(int index) {
  // All three are set together so that Update finds no gap to close. The children themselves move
  // at the next layout.
  m_ScrollPos = m_OldScrollPos = m_DesireScrollPos = m_degree * index;
  m_state = TAB_NORMAL;
}

void ListCircular::Update(double dt) {
  // The cap limits one frame to 0.33 of the remaining gap, so a long frame cannot overshoot the
  // target.
  dt = std::min(dt, kMaxFrame);
  m_ScrollPos += (m_DesireScrollPos - m_ScrollPos) * dt * kFollowRate;
  CalcLayout();
}

int ListCircular::EventTouchBegin(int /*id*/, double x, double /*y*/) {
  // A drag is already running, so another finger must not reset its origin.
  if (m_fFirstMove) return 1;
  m_DownX = x;
  m_fFirstDown = true;
  m_fFirstMove = false;
  m_state = TAB_MOVING;
  m_OldScrollPos = m_ScrollPos;
  // Aiming at the present position stops a snap still in motion under the finger.
  m_DesireScrollPos = m_OldScrollPos;
  m_fBeginTime = services_.clock.SteadySeconds();
  return 1;
}

int ListCircular::EventTouchMove(int id, double x, double /*y*/) {
  if (m_fFirstDown && x != m_DownX) {
    // The touch is captured at the first sideways movement, not at touch-down, and m_fFirstMove
    // then rules out a tap.
    m_fFirstDown = false;
    m_fFirstMove = true;
    m_object->CaptureTouch(id);
  }
  const double width = m_object->ClientSize().x;
  if (m_state == TAB_MOVING && width > 0) {
    const int n = m_object->ChildCount();
    // A drag across the whole width turns the circle once. With 20 children at 25 degrees, a
    // quarter width to the left adds 125 degrees, or five children.
    m_DesireScrollPos = m_OldScrollPos - m_degree * n * (x - m_DownX) / width;
  }
  return 1;
}

int ListCircular::EventTouchEnd(int id, double x, double y) {
  if (!m_fFirstMove && std::abs(x - m_DownX) < kTapRadius) {
    // A tap counts on the front child alone; elsewhere it falls through to the snap below.
    const int front = GetSelect();
    for (int i = 0; i < m_object->ChildCount(); ++i) {
      platform::Control* child = m_object->Child(i);
      if (child == nullptr || i != front || !child->HitTest(x, y)) continue;
      m_object->Raise("LBN_SELECT", static_cast<double>(child->LayoutId()), static_cast<double>(i));
      return 1;
    }
  }
  m_fFirstMove = false;
  m_object->ReleaseTouch(id);
  m_state = TAB_NORMAL;
  const double g = m_DesireScrollPos / m_degree;
  const double change = m_DesireScrollPos - m_OldScrollPos;
  const double duration = services_.clock.SteadySeconds() - m_fBeginTime;
  double v = 0;
  if (duration > 0) {
    v = change / duration;
  } else if (change != 0) {
    v = change > 0 ? m_range : -m_range;
  }
  // The speed is in degrees per second and is compared with the visible range. A drag from 0 to 30
  // in 0.2 seconds makes 150, so it goes on to 50; over one second it makes 30 and rounds back to
  // 25.
  if (v >= m_range) {
    m_DesireScrollPos = std::ceil(g) * m_degree;
  } else if (v <= -m_range) {
    m_DesireScrollPos = std::floor(g) * m_degree;
  } else {
    m_DesireScrollPos = std::floor(g + 0.5) * m_degree;
  }
  return 1;
}

CircularSpin::CircularSpin(const platform::Tree& properties) {
  Configure(properties);
}

void CircularSpin::Configure(const platform::Tree& properties) {
  m_radius = PropertyNumber(properties, "Radius", 300);
  m_depth = PropertyNumber(properties, "Depth", 0);
}

void CircularSpin::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

int CircularSpin::EventInit(platform::Control& control) {
  m_object = &control;
  return 1;
}

int CircularSpin::EventActive(platform::Control& control) {
  m_object = &control;
  CalcLayout();
  return 1;
}

void CircularSpin::Update(double /*dt*/) {
  // SetRotate just stores the turn, so the ring is laid out anew at each update.
  CalcLayout();
}

void CircularSpin::CalcLayout() {
  if (m_object == nullptr) return;
  const int n = m_object->ChildCount();
  if (n == 0) return;
  const double step = 2 * std::numbers::pi / n;
  const platform::Vec2 centre = m_object->ClientPosition();
  for (int k = 0; k < n; ++k) {
    // With four children and no turn, child 0 sits at +radius on the second axis and child 1 at
    // -radius on the first. Angle 0 and scale 1 keep them unturned and equal in size.
    const double theta = k * step + m_rotate;
    m_object->Child(k)->Set3D(
        {centre.x - m_radius * std::sin(theta), centre.y + m_depth + m_radius * std::cos(theta), 0},
        0, 1);
  }
  m_object->UpdateTransform();
}

}  // namespace game
