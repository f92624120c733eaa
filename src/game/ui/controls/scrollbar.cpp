/*
 * Turns a list position into a thumb place and a dragged thumb back into a list position.
 * SetMaxScroll and ScrollToPos carry the list's state in, while touches are stored in m_down and
 * OnScroll carries them out to the attached KineticList. Both ways share Half, the thumb's travel
 * about the bar's centre, and m_MaxScroll. A bar without a thumb still keeps its limit and
 * position but places nothing.
 */
#include "game/ui/controls/scrollbar.h"

#include <algorithm>

#include "game/ui/controls/kinetic_list.h"
#include "game/ui/controls/properties.h"

namespace game {

ScrollBar::ScrollBar(bool horizontal, const platform::Tree& properties)
    : horizontal_(horizontal), m_sliderName(PropertyText(properties, "Slider", "")) {}

void ScrollBar::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) m_sliderName = PropertyText(control.Properties(), "Slider", "");
}

int ScrollBar::EventInit(platform::Control& control) {
  m_object = &control;
  // An empty name leaves a thumb given through SetSlider in place.
  if (!m_sliderName.empty()) m_slider = control.FindChild(m_sliderName);
  return 1;
}

double ScrollBar::Track() const {
  const platform::Vec2 size = m_object->ClientSize();
  return horizontal_ ? size.x : size.y;
}

// How far the thumb's centre may travel either side of the bar's centre, client units.
double ScrollBar::Half() const {
  const platform::Vec2 thumb = m_slider->ClientSize();
  return (Track() - (horizontal_ ? thumb.x : thumb.y)) / 2;
}

void ScrollBar::PlaceThumb(double offset) {
  const platform::Vec2 at = m_slider->ClientPosition();
  m_slider->SetClientPosition(horizontal_ ? platform::Vec2{offset, at.y}
                                          : platform::Vec2{at.x, offset});
}

void ScrollBar::SetMaxScroll(double limit) {
  // The floor of 1 keeps the divisions by m_MaxScroll defined for a list that has nothing to
  // scroll.
  m_MaxScroll = std::max(limit, 1.0);
  if (m_slider == nullptr || m_object == nullptr) return;
  const double track = Track();
  // The thumb takes the share of the track that the view takes of the content: a track of 200 with
  // a limit of 600 gives 200 * 200 / 800 = 50.
  const double length = std::min(track * track / (m_MaxScroll + track), track);
  const platform::Vec2 thumb = m_slider->ClientSize();
  m_slider->SetClientSize(horizontal_ ? platform::Vec2{length, thumb.y}
                                      : platform::Vec2{thumb.x, length});
  // Half reads the thumb's size, so it has to come after the resize above.
  const double half = Half();
  if (horizontal_) {
    PlaceThumb((-m_ScrollPos / m_MaxScroll * 2 - 1) * half);
  } else {
    PlaceThumb(-(m_ScrollPos / m_MaxScroll * 2 - 1) * half);
  }
}

void ScrollBar::ScrollToPos(double position) {
  m_ScrollPos = position;
  UpdateSlider();
}

void ScrollBar::UpdateSlider() {
  if (m_slider == nullptr || m_object == nullptr) return;
  const double half = Half();
  // Horizontal positions run from 0 down to -M, so the sign makes the fraction positive.
  // Vertically, position 0 gives p = -half, and the negation below puts the thumb at +half, the
  // top, since y points up.
  const double sign = horizontal_ ? -1 : 1;
  const double p = std::clamp((sign * m_ScrollPos / m_MaxScroll * 2 - 1) * half, -half, half);
  PlaceThumb(horizontal_ ? p : -p);
}

int ScrollBar::EventTouchBegin(int id, double x, double y) {
  // Touch-down only records the point; the thumb first moves on the next move or on the release,
  // so a plain tap takes effect when the finger lifts.
  m_down = horizontal_ ? x : y;
  if (m_slider != nullptr) m_slider->CaptureTouch(id);
  return 1;
}

int ScrollBar::EventTouchMove(int /*id*/, double x, double y) {
  m_down = horizontal_ ? x : y;
  OnScroll();
  return 1;
}

int ScrollBar::EventTouchEnd(int id, double x, double y) {
  m_down = horizontal_ ? x : y;
  if (m_slider != nullptr) m_slider->ReleaseTouch(id);
  OnScroll();
  return 1;
}

void ScrollBar::OnScroll() {
  if (m_slider == nullptr || m_object == nullptr) return;
  const platform::Vec2 client = m_object->ClientSize();
  const platform::Vec2 screen = m_object->ScreenSize();
  const platform::Vec2 centre = m_object->ScreenPosition();
  const double half = Half();
  double p = 0;
  if (horizontal_) {
    // The touch is in screen units and the thumb in client units from the bar's centre, so the
    // distance from the bar's starting edge is rescaled before it is shifted to the centre.
    const double left = centre.x - screen.x / 2;
    p = (m_down - left) * (client.x / screen.x) - client.x / 2;
  } else {
    const double top = centre.y + screen.y / 2;
    p = (m_down - top) * (client.y / screen.y) + client.y / 2;
  }
  p = std::clamp(p, -half, half);
  PlaceThumb(p);
  // A thumb as long as the track has no travel, and the ratio below would divide by zero.
  if (half <= 0) return;
  // Vertically the top is 0: with half 75 and p 37.5 the ratio is 1 - 1.5 / 2 = 0.25, which at a
  // limit of 600 sets position 150.
  const double ratio = horizontal_ ? std::clamp((p + half) / (2 * half), 0.0, 1.0)
                                   : std::clamp(1 - (p / half + 1) / 2, 0.0, 1.0);
  m_ScrollPos = (horizontal_ ? -ratio : ratio) * m_MaxScroll;
  if (m_attach == nullptr) return;
  if (auto* list = dynamic_cast<KineticList*>(m_attach->Script())) list->SetScrollPos(m_ScrollPos);
}

}  // namespace game
