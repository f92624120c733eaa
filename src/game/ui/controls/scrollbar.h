#pragma once
// Scroll bars of the kinetic lists: a track with one child, the thumb. The list tells the bar its
// limit after each layout and its position every frame; a drag on the bar places the thumb under
// the finger and sets the list's position by the thumb's place along the track. One
// implementation serves `scrollbarv` (a vertical list, 0 to M, top to bottom) and `scrollbarh`
// (a horizontal list, 0 to -M, left to right).

#include <string>

#include "platform/control_script.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace game {

class ScrollBar final : public platform::ControlScript {
 public:
  ScrollBar(bool horizontal, const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;

  void SetSlider(platform::Control* thumb) { m_slider = thumb; }
  // The list control whose position a drag sets.
  void Attach(platform::Control* list) { m_attach = list; }
  // The list's limit: sizes the thumb and places it for the current position.
  void SetMaxScroll(double limit);
  // The list's position: places the thumb within its travel.
  void ScrollToPos(double position);
  void UpdateSlider();
  // Moves the thumb to the last touch point and sets the attached list's position.
  void OnScroll();

  double MaxScroll() const { return m_MaxScroll; }
  double ScrollPos() const { return m_ScrollPos; }

 private:
  double Track() const;
  double Half() const;
  void PlaceThumb(double offset);

  bool horizontal_;
  std::string m_sliderName;
  platform::Control* m_object = nullptr;
  platform::Control* m_slider = nullptr;
  platform::Control* m_attach = nullptr;
  double m_MaxScroll = 1;
  double m_ScrollPos = 0;
  double m_down = 0;  // the last touch coordinate along the bar, screen units
};

}  // namespace game
