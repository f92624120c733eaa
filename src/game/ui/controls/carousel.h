#pragma once
// Children on a circle in the UI's 3-D space. The carousel (`listcircular`) puts its children on
// an arc with the selected one at the front, enlarged, and the others turned away, receding and
// fading towards the sides; a drag turns it and a release snaps it to a child. The ring
// (`circularspin`) spreads its children evenly around a full circle that the page turns by code.

#include <vector>

#include "game/ui/controls/tab_state.h"
#include "game/ui/controls/widget_services.h"
#include "platform/control_script.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace game {

class ListCircular final : public platform::ControlScript {
 public:
  explicit ListCircular(WidgetServices services, const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  void Update(double dt) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;

  // Places and shows the children for the current turn.
  void CalcLayout();
  // The front child, numbered from 0.
  int GetSelect() const;
  // Puts a child at the front at once, without motion.
  void SetPosition(int index);

  double ScrollPos() const { return m_ScrollPos; }
  double DesiredScrollPos() const { return m_DesireScrollPos; }

 private:
  void Configure(const platform::Tree& properties);
  void Show(platform::Control& child, double angle, double radius, platform::Vec2 centre);

  WidgetServices services_;
  double m_radius = 0.5, m_degree = 25, m_range = 70, m_fade = 30, m_scale = 1.414;
  platform::Control* m_object = nullptr;
  int m_state = TAB_NORMAL;
  double m_ScrollPos = 0;  // degrees; child k is at the front at k times the step
  double m_DesireScrollPos = 0;
  double m_OldScrollPos = 0;
  double m_DownX = 0;
  double m_fBeginTime = 0;
  bool m_fFirstDown = false, m_fFirstMove = false;
  int m_select = 0;  // may be negative; GetSelect wraps it
  std::vector<platform::Control*> m_ctrls;
  std::vector<double> m_rotates;  // degrees
};

class CircularSpin final : public platform::ControlScript {
 public:
  explicit CircularSpin(const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  void Update(double dt) override;
  int EventTouchBegin(int /*id*/, double /*x*/, double /*y*/) override { return 1; }
  int EventTouchMove(int /*id*/, double /*x*/, double /*y*/) override { return 1; }
  int EventTouchEnd(int /*id*/, double /*x*/, double /*y*/) override { return 1; }

  void CalcLayout();
  // The ring's turn, radians; the children follow at the next Update or CalcLayout.
  void SetRotate(double radians) { m_rotate = radians; }

 private:
  void Configure(const platform::Tree& properties);
  double m_radius = 300, m_depth = 0;
  platform::Control* m_object = nullptr;
  double m_rotate = 0;
};

}  // namespace game
