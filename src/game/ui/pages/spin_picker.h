#pragma once
// The spin picker: the page "offset_control" over the match screen, holding a face of the cue
// ball on which the local player puts the dot where the cue should strike. Lifting the finger
// hands the point to the cue ball, scaled by the spin of the cue, and closes the page; the back
// key or a tap beside the face closes it and changes nothing. In the spin lessons a hand shows
// the spin the lesson asks for, and the lesson hears the point chosen.

#include "platform/control_script.h"
#include "platform/ui.h"

namespace game {

class Game;

// The page script "offset_control_page".
class SpinPickerPage final : public platform::PageScript {
 public:
  explicit SpinPickerPage(Game& game) : game_(game) {}

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventKeyUp(int key) override;
  // Touches the face does not take are the page's: none reaches the match screen below.
  int EventTouchBegin(int, double, double) override { return 1; }
  int EventTouchMove(int, double, double) override { return 1; }
  int EventTouchEnd(int id, double x, double y) override;

  void Event_Close();

  // A tap beside the face closes the page; false until the face's intro has ended.
  bool m_bclose = false;

 private:
  void ShowLessonHand(platform::Page& page);

  Game& game_;
  platform::Page* page_ = nullptr;
};

// The control script "offset_control": the face with its dot "img_red_dot".
class SpinPicker final : public platform::ControlScript {
 public:
  explicit SpinPicker(Game& game) : game_(game) {}

  // 3.5 times the cue's spin stat: the hit offset, in ball radii, of a point on the rim.
  double GetPlayerSpin();
  // Puts the dot at an offset from the face's centre in client units, brought back onto the face,
  // and makes it the spin point.
  void SetRedDotPos(double dx, double dy);
  void AniOver();

  void Init(platform::Control& control) override { m_object = &control; }
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  // The page closed under a finger on the face.
  void EventReleaseCapture() override { m_bTouchBegin = false; }

  // Input is taken once the intro has ended.
  bool m_bclose = false;
  bool m_bTouchBegin = false;
  double m_offsetX = 0, m_offsetY = 0;  // the dot's offset from the centre, client units

 private:
  // The dot's offset for a touch at a screen point.
  void TakeTouch(double x, double y);
  void Apply();

  Game& game_;
  platform::Control* m_object = nullptr;
  platform::Control* m_img_reddot = nullptr;
};

}  // namespace game
