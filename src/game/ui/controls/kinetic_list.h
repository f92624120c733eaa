#pragma once
// Kinetic lists: children laid out in a line or a grid that scroll under the finger with a damped
// pull beyond the ends, fling, friction and an eased spring back. One implementation serves the
// horizontal list (`listboxh`), the vertical list (`listboxv`) and the vertical list moved only
// by code and its bar (`listboxv_`); a ListAxis holds every point in which they differ.
//
// Inside, a position is the distance scrolled from the start, from 0 to the limit L. On the
// control it is the scroll position along the axis: x from -L to 0 for the horizontal list,
// y from 0 to L for the vertical ones.

#include "game/ui/controls/tab_state.h"
#include "game/ui/controls/widget_services.h"
#include "platform/control_script.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace game {

struct ListAxis {
  bool horizontal;
  const char* per_line_key;  // children per column (horizontal) or per row (vertical) in a grid
  double release_speed_cap;  // screen units per second
  double friction;           // fraction of the speed lost each frame, not each second
  double stop_speed;         // screen units per second below which a glide ends
  double tap_radius;         // screen units along the axis between touch-down and release
  bool tap_reports_id;       // "LBN_SELECT" carries the child's layout ID, else 0
  bool capture_on_any_move;  // else only a move off the touch-down coordinate takes the capture
  bool far_end_tested_after_step;  // a glide ending beyond the far end is seen after its step
  bool takes_touches;
};

inline constexpr ListAxis kListBoxH{true, "Row", 3000, 0.075, 20, 10, true, false, true, true};
inline constexpr ListAxis kListBoxV{false, "Column", 2000, 0.045, 10, 6, false, true, false, true};
inline constexpr ListAxis kListBoxVFixed{false, "Column", 2000, 0.045, 10,
                                         6,     false,    true, false, false};

class KineticList final : public platform::ControlScript {
 public:
  KineticList(const ListAxis& axis, WidgetServices services, const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  void Update(double dt) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  // The screen's size changed: every distance kept in screen units follows the list's new scale,
  // so the same rows stay in view and the end can still be reached.
  void EventSizeChanged() override;

  // Places the children, sets the limit on the control and the bar, and sets the target to the
  // start; the motion of Update brings the list there.
  void CalcLayout();
  // Children per column of the horizontal grid, used at the next layout.
  void SetRow(int rows) { m_perLine = rows; }
  // A bar control whose script is a scroll bar, or nullptr to detach.
  void SetScrollBar(platform::Control* bar) { m_scroll = bar; }
  // Eases to the position, clamped into the range, within `seconds`; 0 jumps.
  void ScrollToPos(double position, double seconds);
  // Moves to the position at once, unclamped, and keeps it as the target; the bar's own call.
  void SetScrollPos(double position);
  double GetScrollPos() const;
  // Hands a control position to the bar, when one is attached.
  void UpdateScrollbar(double position);

  double ScrollLimit() const { return m_ScrollLimit; }
  int SlideState() const { return m_slide_state; }
  double Velocity() const { return Native(m_fVelocity); }
  double Target() const { return Native(m_DesireScrollPos); }

 private:
  void Configure(const platform::Tree& properties);
  // The sign that turns a distance from the start into a control position, and a finger's
  // movement along the axis into a movement of the content.
  double Native(double distance) const { return axis_.horizontal ? -distance : distance; }
  double Along(double x, double y) const { return axis_.horizontal ? x : y; }
  double Current() const;
  void MoveTo(double distance);
  double Damped(double distance) const;
  void LayOutLine(double k);
  void LayOutGrid(double k);
  // Screen units per client unit of the list.
  double Scale() const;

  ListAxis axis_;
  WidgetServices services_;
  double m_spaceH = 6, m_spaceV = 6, m_speed = 2, m_yOffset = 0;
  int m_perLine = 1;

  platform::Control* m_object = nullptr;
  platform::Control* m_scroll = nullptr;
  int m_state = TAB_NORMAL;
  int m_slide_state = TAB_STATE_STOP;
  double m_Down = 0, m_Last = 0, m_OldScroll = 0;
  double m_ScrollLimit = 0;
  double m_laidScale = 0;  // Scale() at the last layout or size change; 0 before the first
  double m_DesireScrollPos = 0, m_OldScrollPos = 0;
  double m_fVelocity = 0;
  double m_fMaxSpeed = 6000;
  double m_fDeltaTime = 0, m_fMaxTime = 0;
  double m_fBeginTime = 0;
  bool m_fFirstDown = false, m_fFirstMove = false, m_bFarMove = false;
};

}  // namespace game
