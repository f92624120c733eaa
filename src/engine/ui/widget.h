#pragma once
// A control of the UI tree: a name, visibility, input, tint, children and the animation it plays.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace engine::ui {

class Widget final : public platform::Control {
 public:
  // Records a name asked for and not found.
  using MissReport = std::function<void(std::string_view what)>;

  Widget(std::string name, MissReport report);

  std::string_view Name() const override { return name_; }
  platform::Control* FindChild(std::string_view name) override;
  platform::Control* DirectChild(std::string_view name) override;
  void SetVisible(bool visible) override { visible_ = visible; }
  bool IsVisible() const override { return visible_; }
  void SetInputEnabled(bool enabled) override;
  bool IsInputEnabled() const override { return enabled_; }
  void SetTint(platform::Rgba tint) override;
  platform::Rgba Tint() const override { return tint_; }
  void PlayAnimation(std::string_view name, bool loop) override;
  platform::Control& AddChild(std::string_view name) override;
  void CloneFrom(platform::Page& template_page) override;
  bool Press() override { return on_press_ && on_press_(); }

  // What a press does; a control without it is no button.
  void SetPressHandler(std::function<bool()> handler) { on_press_ = std::move(handler); }

  const std::string& Animation() const { return animation_; }
  bool AnimationLoops() const { return animation_loops_; }
  const std::vector<std::unique_ptr<Widget>>& Children() const { return children_; }

 private:
  Widget* Find(std::string_view name);
  std::unique_ptr<Widget> Copy() const;

  std::string name_;
  MissReport report_;
  bool visible_ = true;
  bool enabled_ = true;
  platform::Rgba tint_;
  std::string animation_;
  bool animation_loops_ = false;
  std::function<bool()> on_press_;
  std::vector<std::unique_ptr<Widget>> children_;
};

}  // namespace engine::ui
