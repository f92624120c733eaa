/*
 * Spreads a control's children around an ellipse and gives each a depth and a scale by how near
 * the front it stands. Init reads the shape from the layout; activation and each Update then
 * recompute all places from the current turn, so SetRotate only has to store an angle.
 */
#include "game/ui/controls/ring.h"

#include <cmath>
#include <numbers>

#include "game/ui/controls/properties.h"

namespace game {
namespace {

constexpr double kDepthSpan = 100;  // depth between the back and the front, only for ordering

}  // namespace

void PrizeRing::Init(platform::Control& control) {
  ring_ = &control;
  const platform::Tree& properties = control.Properties();
  radius_x_ = PropertyNumber(properties, "Radius", radius_x_);
  // Falls back to the horizontal radius just read, so a layout that gives only `Radius` gets a
  // circle.
  radius_y_ = PropertyNumber(properties, "RadiusY", radius_x_);
  back_scale_ = PropertyNumber(properties, "BackScale", back_scale_);
  step_ = PropertyNumber(properties, "Step", step_) < 0 ? -1 : 1;
  start_ = PropertyNumber(properties, "Start", 0) * std::numbers::pi / 180;
}

int PrizeRing::EventActive(platform::Control& control) {
  ring_ = &control;
  CalcLayout();
  return 1;
}

void PrizeRing::Update(double /*dt*/) {
  CalcLayout();
}

void PrizeRing::CalcLayout() {
  if (ring_ == nullptr) return;
  const int n = ring_->ChildCount();
  if (n == 0) return;
  const double spacing = 2 * std::numbers::pi / n;
  for (int i = 0; i < n; ++i) {
    platform::Control& child = *ring_->Child(i);
    const double share = PropertyNumber(child.Properties(), "radius", 1);
    // With four children, no turn and no start, child 1 stands at pi / 2: nearness 0.5, and with a
    // back scale of 0.6 a scale of 0.8.
    const double angle = rotate_ + step_ * spacing * i + start_;
    const double nearness = (1 + std::cos(angle)) / 2;  // 1 at the front, 0 at the back
    const double scale = back_scale_ + (1 - back_scale_) * nearness;
    child.Set3D({share * radius_x_ * std::sin(angle), kDepthSpan * nearness,
                 share * radius_y_ * std::cos(angle)},
                0, scale);
  }
  ring_->UpdateTransform();
}

}  // namespace game
