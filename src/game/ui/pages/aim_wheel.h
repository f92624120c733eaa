#pragma once
// The fine-aim wheel "ruler" of the match screen: dragging its thumb turns the aim in fine steps,
// with the strip of ticks rolling under it, and on release the thumb springs back to the centre.
// One drag turns the cue at most half the wheel's travel either way; a longer turn takes several.

#include <optional>
#include <string>

#include "platform/control_script.h"
#include "platform/ui.h"

namespace game {

class Game;

class AimWheel final : public platform::ControlScript {
 public:
  explicit AimWheel(Game& game) : game_(game) {}

  // The cue turns by this factor times the change of the wheel position, in the table's fine
  // steps: a whole wheel height of drag turns the aim by a tenth of a radian.
  static constexpr double kFineFactor = 0.1;
  // Client units the strip rolls for a whole wheel position.
  static constexpr double kStripTravel = 50;
  static constexpr double kRest = 0.5;

  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  void EventReleaseCapture() override { EndDrag(); }
  void EventHide() override;
  void EventSizeChanged() override;

  double Position() const { return m_ScrollPos; }
  bool Dragging() const { return m_bTouchBegin; }

 private:
  void PlaceThumb(double offset);
  void RollStrip(double change);
  // Back to rest: the capture given up and the thumb in the centre; the turn made stays.
  void EndDrag();

  Game& game_;
  std::string m_sliderName;
  double period_ = 0;  // client units between the strip's ticks; 0 for a strip that never wraps
  platform::Control* m_object = nullptr;
  platform::Control* m_slider = nullptr;
  platform::Control* m_hudong = nullptr;
  double m_ScrollPos = kRest;  // 0 to 1
  double m_lastScrollPos = kRest;
  double m_beginY = 0;  // client units
  double m_downY = 0;   // client units: the finger's way down from the start plus half the wheel
  bool m_bTouchBegin = false;
  double m_scaley = 1;  // client units per screen unit along the wheel
  std::optional<int> touch_;
};

}  // namespace game
