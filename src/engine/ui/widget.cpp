#include "engine/ui/widget.h"

#include <cmath>

namespace engine::ui {

Widget::Widget(std::string name, MissReport report, platform::Page* page)
    : name_(std::move(name)), report_(std::move(report)), page_(page) {}

platform::Control* Widget::Child(int index) {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

bool Widget::RemoveChild(platform::Control& child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() != &child) continue;
    children_.erase(it);
    return true;
  }
  return false;
}

platform::Control& Widget::AddClone(platform::Control& template_control) {
  auto& source = static_cast<Widget&>(template_control);
  children_.push_back(source.Copy(page_));
  children_.back()->parent_ = this;
  return *children_.back();
}

platform::Vec2 Widget::ScreenPosition() const {
  platform::Vec2 at = client_position_;
  for (const Widget* p = parent_; p != nullptr; p = p->parent_) {
    at.x += p->client_position_.x + p->scroll_.x;
    at.y += p->client_position_.y + p->scroll_.y;
  }
  return at;
}

void Widget::Set3D(platform::UiPoint3 position, double rotation, double scale) {
  position3d_ = position;
  rotation_ = rotation;
  scale_ = scale;
}

bool Widget::HitTest(double x, double y) const {
  const platform::Vec2 size = hit_size_.x > 0 && hit_size_.y > 0 ? hit_size_ : ScreenSize();
  const platform::Vec2 at = ScreenPosition();
  return std::abs(x - at.x) <= size.x / 2 && std::abs(y - at.y) <= size.y / 2;
}

void Widget::ReleaseTouch(int id) {
  if (captured_ == id) captured_ = -1;
}

void Widget::InjectTouch(platform::TouchKind kind, int id, double x, double y) {
  if (!script_) return;
  switch (kind) {
    case platform::TouchKind::kBegin:
      script_->EventTouchBegin(id, x, y);
      break;
    case platform::TouchKind::kMove:
      script_->EventTouchMove(id, x, y);
      break;
    case platform::TouchKind::kEnd:
      script_->EventTouchEnd(id, x, y);
      break;
  }
}

void Widget::Raise(std::string_view message, const platform::Value& p0, const platform::Value& p1) {
  if (owner_ != nullptr) {
    if (platform::ControlScript* script = owner_->Script())
      script->ControlEvent(name_, message, p0, p1);
    return;
  }
  if (page_ != nullptr) page_->Script().ControlEvent(name_, message, p0, p1);
}

int Widget::Send(platform::Control& to, std::string_view message, const platform::Value& p0,
                 const platform::Value& p1) {
  platform::ControlScript* script = to.Script();
  return script == nullptr ? 0 : script->EventMessage(name_, message, p0, p1);
}

Widget* Widget::Find(std::string_view name) {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Widget* found = child->Find(name)) return found;
  }
  return nullptr;
}

platform::Control* Widget::FindChild(std::string_view name) {
  Widget* found = Find(name);
  if (found == nullptr && report_) report_("control " + name_ + "/" + std::string(name));
  return found;
}

platform::Control* Widget::DirectChild(std::string_view name) {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

void Widget::SetInputEnabled(bool enabled) {
  enabled_ = enabled;
  for (const auto& child : children_) child->SetInputEnabled(enabled);
}

void Widget::SetTint(platform::Rgba tint) {
  tint_ = tint;
  for (const auto& child : children_) child->SetTint(tint);
}

void Widget::PlayAnimation(std::string_view name, bool loop) {
  animation_ = std::string(name);
  animation_loops_ = loop;
}

platform::Control& Widget::AddChild(std::string_view name) {
  children_.push_back(std::make_unique<Widget>(std::string(name), report_, page_));
  children_.back()->parent_ = this;
  return *children_.back();
}

std::unique_ptr<Widget> Widget::Copy(platform::Page* page) const {
  auto copy = std::make_unique<Widget>(name_, report_, page);
  copy->layout_id_ = layout_id_;
  copy->visible_ = visible_;
  copy->enabled_ = enabled_;
  copy->tint_ = tint_;
  copy->alpha_ = alpha_;
  copy->client_size_ = client_size_;
  copy->client_position_ = client_position_;
  copy->symbol_ = symbol_;
  copy->text_ = text_;
  copy->on_press_ = on_press_;
  for (const auto& child : children_) {
    copy->children_.push_back(child->Copy(page));
    copy->children_.back()->parent_ = copy.get();
  }
  return copy;
}

void Widget::CloneFrom(platform::Page& template_page) {
  auto& root = static_cast<Widget&>(template_page.Root());
  for (const auto& child : root.children_) {
    children_.push_back(child->Copy(page_));
    children_.back()->parent_ = this;
  }
}

}  // namespace engine::ui
