/*
 * Works out where a control is on screen, whether a point hits it and in what order its children
 * are drawn. Nothing is cached: scale and position are computed by climbing the parents to the
 * context's scale and screen centre, with each control's current animation frame mixed in.
 * Positions are centres, and sizes extend half to each side.
 */
#include <algorithm>
#include <cmath>

#include "engine/ui/widget.h"

namespace engine::ui {

double Widget::ScreenScale() const {
  // With a context scale of 2, a parent scale of 0.5 and an own scale of 1.5, the result is 1.5
  // while no animation scales.
  const double above = parent_ != nullptr ? parent_->ScreenScale() : context_->scale;
  return above * scale_ * player_.Current().scale;
}

platform::Vec2 Widget::ScreenSize() const {
  const double s = ScreenScale();
  return {client_size_.x * s, client_size_.y * s};
}

platform::Vec2 Widget::ScreenPosition() const {
  const platform::Vec2 offset = player_.Current().offset;
  const platform::Vec2 local{client_position_.x + offset.x, client_position_.y + offset.y};
  if (parent_ == nullptr) {
    const double s = context_->scale;
    return {context_->screen_centre.x + local.x * s, context_->screen_centre.y + local.y * s};
  }
  // The offset is scaled by the parent, not by the control's own scale, while scroll is added
  // unscaled in screen units. Parent at (100, 50) with scale 2 and scroll (0, -20), local (10, 5):
  // the result is (120, 40).
  const platform::Vec2 base = parent_->ScreenPosition();
  const double s = parent_->ScreenScale();
  return {base.x + local.x * s + parent_->scroll_.x, base.y + local.y * s + parent_->scroll_.y};
}

void Widget::SetClientPosition(platform::Vec2 position) {
  client_position_ = position;
  // Otherwise the next SizeChanged would move the control back to its anchor.
  anchored_ = false;
}

void Widget::Set3D(platform::UiPoint3 position, double rotation, double scale) {
  client_position_ = {position.x, position.height};
  anchored_ = false;
  depth_ = position.depth;
  rotation_ = rotation;
  scale_ = scale;
}

void Widget::SetAnchor(platform::Vec2 anchor, platform::Vec2 offset) {
  anchored_ = true;
  anchor_ = anchor;
  anchor_offset_ = offset;
  ApplyAnchor();
}

void Widget::ApplyAnchor() {
  // Without a parent the anchor is only remembered, and takes effect at a later call.
  if (!anchored_ || parent_ == nullptr) return;
  // Parent 200 by 100, anchor (1, -1), offset (-10, 5): the place is (90, -45).
  const platform::Vec2 half{parent_->client_size_.x / 2, parent_->client_size_.y / 2};
  client_position_ = {anchor_.x * half.x + anchor_offset_.x, anchor_.y * half.y + anchor_offset_.y};
}

bool Widget::HitTest(double x, double y) const {
  // A hit size that is zero or negative in either direction is ignored as a whole, and the
  // control's own size counts.
  const bool own = hit_size_.x <= 0 || hit_size_.y <= 0;
  const double s = ScreenScale();
  const platform::Vec2 size = own ? ScreenSize() : platform::Vec2{hit_size_.x * s, hit_size_.y * s};
  const platform::Vec2 at = ScreenPosition();
  return std::abs(x - at.x) <= size.x / 2 && std::abs(y - at.y) <= size.y / 2;
}

bool Widget::Shown() const {
  return visible_ && player_.Current().visible;
}

double Widget::OwnAlpha() const {
  return alpha_ * player_.Current().alpha;
}

platform::Rgba Widget::DrawTint() const {
  const platform::Rgba a = player_.Current().tint;
  return {tint_.r * a.r, tint_.g * a.g, tint_.b * a.b, tint_.a * a.a};
}

std::vector<Widget*> Widget::DrawOrder() const {
  std::vector<Widget*> order;
  for (const auto& child : children_) order.push_back(child.get());
  // Stable, so siblings of equal depth keep their order in the list.
  std::stable_sort(order.begin(), order.end(),
                   [](const Widget* a, const Widget* b) { return a->depth_ < b->depth_; });
  order.insert(order.end(), embedded_.begin(), embedded_.end());
  return order;
}

}  // namespace engine::ui
