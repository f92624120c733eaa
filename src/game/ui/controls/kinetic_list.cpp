/*
 * Scrolls a list of children along one axis, with drag, glide and spring back. A layout pass
 * positions the children and sets m_ScrollLimit; touches then set a target, a speed and
 * m_slide_state, and Update moves the list each frame according to that state. Distances run from
 * 0 to m_ScrollLimit in screen units, and Native converts them to and from the control's own
 * scroll position. m_OldScroll is where a drag began, while m_OldScrollPos is where a spring or
 * timed scroll began. An attached scrollbar is told of the limit and the position.
 */
#include "game/ui/controls/kinetic_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/ui/controls/properties.h"
#include "game/ui/controls/scrollbar.h"

namespace game {

namespace {

constexpr double kMaxFrame = 0.033;      // seconds; longer frames move as far as this one
constexpr double kFollowRate = 10;       // per second, toward the target
constexpr double kPullDamping = 0.8;     // exponent on the pull beyond an end
constexpr double kOutsideDamping = 0.6;  // exponent on a glide's speed beyond an end
constexpr double kFarStep = 5;           // screen units; a longer last step flings
constexpr double kShortestDrag = 0.02;   // seconds
constexpr double kSpringRate = 500;      // screen units per second of the spring back
constexpr double kShortestSpring = 0.4;  // seconds
constexpr double kLongestSpring = 0.8;   // seconds

}  // namespace

KineticList::KineticList(const ListAxis& axis, WidgetServices services,
                         const platform::Tree& properties)
    : axis_(axis), services_(services) {
  Configure(properties);
}

void KineticList::Configure(const platform::Tree& properties) {
  m_spaceH = PropertyNumber(properties, "SpaceH", 6);
  m_spaceV = PropertyNumber(properties, "SpaceV", 6);
  m_speed = PropertyNumber(properties, "Speed", 2);
  m_yOffset = PropertyNumber(properties, "YOffset", 0);
  // The cast drops a fraction, so 2.9 means 2 per line. Values of 1 or less give the single-line
  // layout.
  m_perLine = static_cast<int>(PropertyNumber(properties, axis_.per_line_key, 1));
}

void KineticList::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

int KineticList::EventInit(platform::Control& control) {
  m_object = &control;
  return 1;
}

int KineticList::EventActive(platform::Control& control) {
  m_object = &control;
  CalcLayout();
  return 1;
}

// Native is applied here on reading and in MoveTo on writing, so it has to be its own inverse for
// a position to survive the round trip.
double KineticList::Current() const {
  const platform::Vec2 p = m_object->ScrollPosition();
  return Native(Along(p.x, p.y));
}

void KineticList::MoveTo(double distance) {
  const double native = Native(distance);
  m_object->SetScrollPosition(axis_.horizontal ? platform::Vec2{native, 0}
                                               : platform::Vec2{0, native});
}

// Lets the list follow a finger past an end with growing resistance: with a limit of 300, a pull
// to 400 shows as about 339.8. The sign is taken out before pow, which gives NaN for a negative
// base with a fractional exponent.
double KineticList::Damped(double distance) const {
  if (distance > m_ScrollLimit) {
    return m_ScrollLimit + std::pow(distance - m_ScrollLimit, kPullDamping);
  }
  if (distance < 0) return -std::pow(-distance, kPullDamping);
  return distance;
}

// Screen units per client unit, taken from the width; a list without width counts as 1.
double KineticList::Scale() const {
  const platform::Vec2 client = m_object->ClientSize();
  return client.x > 0 ? m_object->ScreenSize().x / client.x : 1;
}

void KineticList::EventSizeChanged() {
  // Before the first layout there is no scale to compare with.
  if (m_object == nullptr || m_laidScale <= 0) return;
  const double k = Scale();
  const double r = k / m_laidScale;
  m_laidScale = k;
  if (r == 1) return;
  // Stored lengths are in screen units and must follow the new scale. Going from 1 to 1.5 turns a
  // limit of 300 into 450. Children sit in client units, so they need no new layout.
  m_ScrollLimit *= r;
  m_DesireScrollPos *= r;
  m_OldScrollPos *= r;
  m_OldScroll *= r;
  m_fVelocity *= r;
  const platform::Vec2 p = m_object->ScrollPosition();
  const platform::Vec2 scaled{p.x * r, p.y * r};
  m_object->SetScrollPosition(scaled);
  m_object->SetScrollLimit(axis_.horizontal ? platform::Vec2{m_ScrollLimit, 0}
                                            : platform::Vec2{0, m_ScrollLimit});
  m_object->UpdateTransform();
  if (m_scroll == nullptr) return;
  if (auto* bar = dynamic_cast<ScrollBar*>(m_scroll->Script())) {
    bar->SetMaxScroll(m_ScrollLimit);
    UpdateScrollbar(Along(scaled.x, scaled.y));
  }
}

void KineticList::CalcLayout() {
  if (m_object == nullptr) return;
  // The target returns to the start, so unless a glide is under way the next updates bring the
  // list back there.
  m_DesireScrollPos = 0;
  const platform::Vec2 screen = m_object->ScreenSize();
  const double k = Scale();
  m_laidScale = k;
  // The layout methods first build the content's length in this field, and LayOutLine adds to it,
  // so it must start at 0.
  m_ScrollLimit = 0;
  if (m_perLine > 1) {
    LayOutGrid(k);
  } else {
    LayOutLine(k);
  }
  // Content length minus the visible length is the scroll range: 900 in a view of 600 leaves 300,
  // and 400 leaves 0.
  m_ScrollLimit = std::max(0.0, m_ScrollLimit - Along(screen.x, screen.y));
  m_object->SetScrollLimit(axis_.horizontal ? platform::Vec2{m_ScrollLimit, 0}
                                            : platform::Vec2{0, m_ScrollLimit});
  m_object->UpdateTransform();
  if (m_scroll == nullptr) return;
  if (auto* bar = dynamic_cast<ScrollBar*>(m_scroll->Script())) bar->SetMaxScroll(m_ScrollLimit);
}

void KineticList::LayOutLine(double k) {
  const platform::Vec2 list = m_object->ClientSize();
  const double left = -list.x / 2;
  const double top = list.y / 2;
  const double space = axis_.horizontal ? m_spaceH : m_spaceV;
  double s = 0;
  for (int i = 0; i < m_object->ChildCount(); ++i) {
    platform::Control* child = m_object->Child(i);
    if (child == nullptr || !child->IsVisible()) continue;
    const platform::Vec2 cell = child->ClientSize();
    const platform::Vec2 size = child->ScreenSize();
    // Space goes before and after each visible child, so neighbours are two spaces apart. Three
    // children 50 high with SpaceV 6 at scale 1 make 3 * 62 = 186. Positions are client units from
    // the list's centre; the limit is in screen units.
    s += space;
    if (axis_.horizontal) {
      child->SetClientPosition({left + s + cell.x / 2, m_yOffset});
      s += cell.x + space;
      m_ScrollLimit += space * k + size.x + space * k;
    } else {
      child->SetClientPosition({0, top - s - cell.y / 2});
      s += cell.y + space;
      m_ScrollLimit += space * k + size.y + space * k;
    }
  }
}

// Fills columns downward when horizontal, rows rightward when vertical. Hidden children keep their
// cells, unlike in LayOutLine. Line offsets are multiples of the current child's size, so the
// cells are expected to be equal.
void KineticList::LayOutGrid(double k) {
  const platform::Vec2 list = m_object->ClientSize();
  const double left = -list.x / 2;
  const double top = list.y / 2;
  int line = 0;
  double x = 0, y = 0;
  for (int i = 0; i < m_object->ChildCount(); ++i) {
    platform::Control* child = m_object->Child(i);
    if (child == nullptr) continue;
    const platform::Vec2 cell = child->ClientSize();
    const platform::Vec2 size = child->ScreenSize();
    const bool opens_line = i % m_perLine == 0;
    if (axis_.horizontal && opens_line) {
      ++line;
      x = left - cell.x / 2 + (cell.x + m_spaceH) * line;
      y = top - cell.y / 2 - m_spaceV;
      m_ScrollLimit = size.x * line + m_spaceH * k * (line + 1);
    } else if (axis_.horizontal) {
      y -= cell.y + m_spaceV;
    } else if (opens_line) {
      ++line;
      x = left + m_spaceH + cell.x / 2;
      // The first row starts two spaces below the top. With cells 50 high and SpaceV 6, the row
      // centres lie 37 and 93 below it, and the last row ends where the content length does.
      y = top - (m_spaceV + cell.y / 2) - (line * m_spaceV + (line - 1) * cell.y);
      m_ScrollLimit = size.y * line + m_spaceV * k * (line + 1);
    } else {
      x += cell.x + m_spaceH;
    }
    child->SetClientPosition({x, y});
  }
}

int KineticList::EventTouchBegin(int /*id*/, double x, double y) {
  if (!axis_.takes_touches) return 0;
  // A drag is in progress; another touch must not move its origin.
  if (m_fFirstMove) return 1;
  m_state = TAB_MOVING;
  m_Down = m_Last = Along(x, y);
  m_OldScroll = Current();
  // Together with the state set below, this stops a glide or spring where it is.
  m_DesireScrollPos = m_OldScroll;
  m_fBeginTime = services_.clock.SteadySeconds();
  m_slide_state = TAB_STATE_FOLLOW_FINGER;
  m_fFirstDown = true;
  m_fFirstMove = false;
  m_bFarMove = false;
  return 1;
}

int KineticList::EventTouchMove(int id, double x, double y) {
  if (!axis_.takes_touches) return 0;
  const double c = Along(x, y);
  if (m_fFirstDown && (axis_.capture_on_any_move || c != m_Down)) {
    m_fFirstDown = false;
    m_fFirstMove = true;
    m_object->CaptureTouch(id);
  }
  // Compared before m_Last is overwritten. Each move replaces the flag, so at release it describes
  // the last step: 7 units is far, 4 is not.
  m_bFarMove = std::abs(m_Last - c) > kFarStep;
  m_Last = c;
  if (m_state == TAB_MOVING) m_DesireScrollPos = Damped(m_OldScroll + Native(c - m_Down));
  return 1;
}

int KineticList::EventTouchEnd(int id, double x, double y) {
  if (!axis_.takes_touches) return 0;
  const double d = Along(x, y) - m_Down;
  // A tap that hits no child goes on to the release below.
  if (!m_fFirstMove && std::abs(d) < axis_.tap_radius) {
    for (int i = 0; i < m_object->ChildCount(); ++i) {
      platform::Control* child = m_object->Child(i);
      if (child == nullptr || !child->HitTest(x, y)) continue;
      const double p0 = axis_.tap_reports_id ? child->LayoutId() : 0;
      m_object->Raise("LBN_SELECT", p0, static_cast<double>(i));
      return 1;
    }
  }
  m_fFirstMove = false;
  m_object->ReleaseTouch(id);
  m_state = TAB_NORMAL;
  const double unclamped = m_OldScroll + Native(d);
  m_DesireScrollPos = std::clamp(unclamped, 0.0, m_ScrollLimit);
  // The drag ended beyond an end, so even a slow release has to go through the glide and its
  // spring back.
  const bool overflow = m_DesireScrollPos != unclamped;
  // The minimum avoids dividing by zero. 120 units in 0.3 seconds at Speed 2 give 800 per second
  // before the cap.
  const double duration = std::max(services_.clock.SteadySeconds() - m_fBeginTime, kShortestDrag);
  m_slide_state = TAB_STATE_AUTO_SLIDE;
  const double cap = axis_.release_speed_cap;
  m_fVelocity = Native(std::clamp(d / duration * m_speed, -cap, cap));
  if (!overflow && !m_bFarMove) {
    m_fVelocity = 0;
    m_slide_state = TAB_NORMAL;
  }
  return 1;
}

void KineticList::Update(double dt) {
  if (m_object == nullptr || !m_object->IsVisible()) return;
  const double p = Current();
  dt = std::min(dt, kMaxFrame);
  double n = 0;
  if (m_slide_state == TAB_STATE_AUTO_SLIDE) {
    double& v = m_fVelocity;
    // Beyond an end the speed is forced outward and shrinks fast, 800 becoming about 55 and then
    // 11, until it falls below stop_speed and the spring starts.
    if (p < 0) {
      v = -std::pow(std::abs(v), kOutsideDamping);
    } else if (p > m_ScrollLimit) {
      v = std::pow(std::abs(v), kOutsideDamping);
    } else {
      // Applied once per frame whatever its length, so the glide's reach depends on the frame
      // rate.
      v *= 1 - axis_.friction;
    }
    v = std::clamp(v, -m_fMaxSpeed, m_fMaxSpeed);
    n = p + v * dt;
    if (std::abs(v) < axis_.stop_speed) {
      // The axis decides whether the far end is judged by the position before or after this step.
      const double far_end_test = axis_.far_end_tested_after_step ? n : p;
      if (p < 0) {
        m_DesireScrollPos = 0;
      } else if (far_end_test > m_ScrollLimit) {
        m_DesireScrollPos = m_ScrollLimit;
      } else {
        v = 0;
        m_DesireScrollPos = n;
      }
      m_slide_state = TAB_STATE_STOPING;
      m_fDeltaTime = 0;
    }
    // The spring starts at the point reached now. The value is refreshed on each glide frame, and
    // the last one counts.
    m_OldScrollPos = n;
    m_fMaxTime = std::clamp((m_DesireScrollPos - n) / kSpringRate, kShortestSpring, kLongestSpring);
  } else if (m_slide_state == TAB_STATE_STOPING) {
    // A time of zero or less counts as finished. The squared sine starts and ends gently: halfway
    // through the time, half the way is done. At 1 the list stays on its target.
    const double f = m_fMaxTime > 0 ? std::min(m_fDeltaTime / m_fMaxTime, 1.0) : 1.0;
    const double s = std::sin(f * std::numbers::pi * 0.5);
    n = m_OldScrollPos + (m_DesireScrollPos - m_OldScrollPos) * s * s;
    m_fDeltaTime += dt;
  } else {
    n = p + (m_DesireScrollPos - p) * dt * kFollowRate;
  }
  MoveTo(n);
  UpdateScrollbar(Native(n));
}

// Takes a position in the control's own sign and clamps it to the range. With a time, Update eases
// there from the present position; with 0 the list jumps at once.
void KineticList::ScrollToPos(double position, double seconds) {
  m_fDeltaTime = 0;
  m_fMaxTime = seconds;
  m_DesireScrollPos = std::clamp(Native(position), 0.0, m_ScrollLimit);
  if (seconds == 0) {
    m_slide_state = TAB_STATE_STOP;
    MoveTo(m_DesireScrollPos);
    UpdateScrollbar(Native(m_DesireScrollPos));
  } else {
    m_slide_state = TAB_STATE_STOPING;
  }
  m_OldScrollPos = Current();
}

// Unlike ScrollToPos, this neither clamps nor tells the scrollbar, and the slide state stays as it
// was.
void KineticList::SetScrollPos(double position) {
  m_DesireScrollPos = Native(position);
  MoveTo(m_DesireScrollPos);
}

double KineticList::GetScrollPos() const {
  return Native(Current());
}

void KineticList::UpdateScrollbar(double position) {
  if (m_scroll == nullptr) return;
  // The cast gives null for a missing script or one of another type, and the update is then
  // skipped.
  if (auto* bar = dynamic_cast<ScrollBar*>(m_scroll->Script())) bar->ScrollToPos(position);
}

}  // namespace game
