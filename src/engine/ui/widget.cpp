#include "engine/ui/widget.h"

namespace engine::ui {

Widget::Widget(std::string name, MissReport report)
    : name_(std::move(name)), report_(std::move(report)) {}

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
  children_.push_back(std::make_unique<Widget>(std::string(name), report_));
  return *children_.back();
}

std::unique_ptr<Widget> Widget::Copy() const {
  auto copy = std::make_unique<Widget>(name_, report_);
  copy->visible_ = visible_;
  copy->enabled_ = enabled_;
  copy->tint_ = tint_;
  copy->on_press_ = on_press_;
  for (const auto& child : children_) copy->children_.push_back(child->Copy());
  return copy;
}

void Widget::CloneFrom(platform::Page& template_page) {
  auto& root = static_cast<Widget&>(template_page.Root());
  for (const auto& child : root.children_) children_.push_back(child->Copy());
}

}  // namespace engine::ui
