#pragma once
// The power bar "scrollbarcue" of the match screen: the local player pulls its thumb down and the
// cue draws back with it; letting go strikes the cue ball with the cue's force times the share
// pulled. It is the only way a local player strikes. A drag cut short (the bar hidden, resized or
// its page closed) puts the cue back and strikes nothing.

#include <optional>
#include <string>

#include "platform/control_script.h"
#include "platform/ui.h"

namespace game {

class Game;

// Client units of a control per screen unit of its touches, along its height; 1 for a control not
// laid out yet. The power bar and the fine-aim wheel measure drags with it.
inline double ClientPerScreen(const platform::Control& control) {
  const double screen = control.ScreenSize().y;
  return screen > 0 ? control.ClientSize().y / screen : 1;
}

class PowerBar final : public platform::ControlScript {
 public:
  explicit PowerBar(Game& game) : game_(game) {}

  // Releases at or below this share strike nothing.
  static constexpr double kLeastPower = 0.01;
  // Seconds after a stroke before touches on the table turn the cue again.
  static constexpr double kAimLockSeconds = 2;
  // The break's force varies by this share either way.
  static constexpr double kBreakSpread = 0.05;

  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  void Update(double dt) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  void EventReleaseCapture() override { CancelDrag(); }
  void EventHide() override { CancelDrag(); }
  void EventSizeChanged() override;

  double Power() const { return m_ScrollPos; }
  bool Dragging() const { return m_bTouchBegin; }

 private:
  // The thumb and the power for a finger at screen height y.
  void Follow(double y);
  // No power, the thumb at the top.
  void Rest();
  void PlaceThumb(double offset);
  void Stroke();
  void WearCue();
  // Ends a drag without a stroke: the capture is given up and the cue comes forward again.
  void CancelDrag();
  double BarHeight() const;
  double ThumbHeight() const;

  Game& game_;
  std::string m_sliderName;
  platform::Control* m_object = nullptr;
  platform::Control* m_slider = nullptr;
  platform::Control* m_win_power = nullptr;
  double m_ScrollPos = 0;  // the power, 0 to 1
  double m_beginY = 0;     // client units
  double m_downY = 0;      // client units the finger has come down from the start, never below 0
  bool m_bTouchBegin = false;
  double m_scaley = 1;  // client units per screen unit along the bar
  std::optional<int> touch_;
};

}  // namespace game
