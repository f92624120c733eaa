#pragma once
// The prize ring (`prizering`): children spread evenly around a full circle that the page turns
// by code, as a wheel seen face on or as a ring of balls lying on the table seen from above its
// front edge.
//
// Child i of n stands at the angle 2 pi i / n plus the ring's turn (times `Step`, +1 or -1, for
// rings laid out the other way round), plus `Start` degrees. The angle 0 is the front: the top
// of a wheel (`RadiusY` above 0) or the near side of a lying ring (`RadiusY` below 0, which puts
// the near side at the bottom). Children nearer the front are drawn over those behind and, with
// `BackScale` below 1, grow towards it. A child may stand on a circle of its own with the
// property `radius`, a share of the ring's radii.

#include "platform/control_script.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace game {

class PrizeRing final : public platform::ControlScript {
 public:
  void Init(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  void Update(double dt) override;

  // Places the children for the current turn at once.
  void CalcLayout();
  // The ring's turn in radians; the children follow at the next frame or CalcLayout.
  void SetRotate(double radians) { rotate_ = radians; }
  double Rotate() const { return rotate_; }

 private:
  platform::Control* ring_ = nullptr;
  double radius_x_ = 300;  // client units
  double radius_y_ = 300;  // client units; below 0 the front is at the bottom
  double back_scale_ = 1;
  double step_ = 1;
  double start_ = 0;   // rad
  double rotate_ = 0;  // rad
};

}  // namespace game
