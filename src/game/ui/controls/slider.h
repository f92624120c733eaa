#pragma once
// The slider (`slider`): a value from 0 to 1 under the finger, shown as the relative time of an
// animation and raised as "SLD_CHANGE" (ID, value times the range, rounded down) at touch-down,
// each move and release.

#include <string>

#include "platform/control_script.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace game {

class Slider final : public platform::ControlScript {
 public:
  static constexpr double kInitialRatio = 0.8;
  static constexpr double kDefaultRange = 1000;

  explicit Slider(const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  // A capture taken away ends the drag, so the next touch is taken.
  void EventReleaseCapture() override { m_bTouchBegin = false; }

  void SetID(int id) { m_ID = id; }
  int GetID() const { return m_ID; }
  void EnableSlider(bool enable);
  // Clamps into 0 to 1 and shows it; no message.
  void SetRatio(double value);
  double GetRatio() const { return m_ratio; }
  void SetRange(double range) { m_range = range; }
  // The value at a touch point, screen units, 0 at the left (or bottom) edge.
  double CaculRatio(double x, double y) const;

 private:
  void Follow(double x, double y);

  std::string m_animation;
  bool m_horizon;
  platform::Control* m_object = nullptr;
  double m_ratio = kInitialRatio;
  double m_range = kDefaultRange;
  int m_ID = -1;
  bool m_bTouchBegin = false;
};

}  // namespace game
