#pragma once
// A control of the UI tree and its state: names, children, visibility, input, colour, places,
// scrolling, content and its animation.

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

  Widget(std::string name, MissReport report, platform::Page* page = nullptr);

  std::string_view Name() const override { return name_; }
  int LayoutId() const override { return layout_id_; }
  platform::Control* Parent() override { return parent_; }
  int ChildCount() const override { return static_cast<int>(children_.size()); }
  platform::Control* Child(int index) override;
  platform::Control* FindChild(std::string_view name) override;
  platform::Control* DirectChild(std::string_view name) override;
  platform::Control& AddChild(std::string_view name) override;
  platform::Control& AddClone(platform::Control& template_control) override;
  void CloneFrom(platform::Page& template_page) override;
  bool RemoveChild(platform::Control& child) override;
  void RemoveAllChildren() override { children_.clear(); }
  platform::ControlScript* Script() override { return script_.get(); }
  platform::Page& OwnerPage() override { return *page_; }
  void SetOwner(platform::Control* owner) override { owner_ = owner; }

  void SetVisible(bool visible) override { visible_ = visible; }
  bool IsVisible() const override { return visible_; }
  void SetInputEnabled(bool enabled) override;
  bool IsInputEnabled() const override { return enabled_; }
  void SetTint(platform::Rgba tint) override;
  platform::Rgba Tint() const override { return tint_; }
  void SetAlpha(double alpha) override { alpha_ = alpha; }

  platform::Vec2 ScreenSize() const override { return client_size_; }
  platform::Vec2 ClientSize() const override { return client_size_; }
  void SetClientSize(platform::Vec2 size) override { client_size_ = size; }
  platform::Vec2 ScreenPosition() const override;
  platform::Vec2 ClientPosition() const override { return client_position_; }
  void SetClientPosition(platform::Vec2 position) override { client_position_ = position; }
  void Set3D(platform::UiPoint3 position, double rotation, double scale) override;
  void UpdateTransform() override {}
  bool HitTest(double x, double y) const override;
  void SetHitSize(platform::Vec2 size) override { hit_size_ = size; }

  platform::Vec2 ScrollPosition() const override { return scroll_; }
  void SetScrollPosition(platform::Vec2 position) override { scroll_ = position; }
  platform::Vec2 ScrollLimit() const override { return scroll_limit_; }
  void SetScrollLimit(platform::Vec2 limit) override { scroll_limit_ = limit; }

  void SetSymbol(std::string_view symbol) override { symbol_ = std::string(symbol); }
  std::string_view Symbol() const override { return symbol_; }
  void SetTextId(std::string_view text_id) override { text_ = std::string(text_id); }
  void SetText(std::string_view text) override { text_ = std::string(text); }
  std::string Text() const override { return text_; }
  void SetTextColour(platform::Rgba colour) override { text_colour_ = colour; }
  void SetFontSize(double size) override { font_size_ = size; }
  void SetFontOutline(platform::FontOutline outline) override { outline_ = outline; }
  void SetFontGradient(platform::FontGradient gradient) override { gradient_ = gradient; }

  void PlayAnimation(std::string_view name, bool loop) override;
  void PauseAnimation(bool paused) override { animation_paused_ = paused; }
  void SetAnimationTime(double seconds) override { animation_time_ = seconds; }
  std::string_view Animation() const override { return animation_; }
  void OnAnimationEnd(std::function<void()> handler) override { on_end_ = std::move(handler); }

  void CaptureTouch(int id) override { captured_ = id; }
  void ReleaseTouch(int id) override;
  bool HasCapture(int id) const override { return captured_ == id; }
  void InjectTouch(platform::TouchKind kind, int id, double x, double y) override;

  void Raise(std::string_view message, const platform::Value& p0,
             const platform::Value& p1) override;
  int Send(platform::Control& to, std::string_view message, const platform::Value& p0,
           const platform::Value& p1) override;
  bool Press() override { return on_press_ && on_press_(); }

  // What a press does; a control without it is no button.
  void SetPressHandler(std::function<bool()> handler) { on_press_ = std::move(handler); }
  bool AnimationLoops() const { return animation_loops_; }
  const std::vector<std::unique_ptr<Widget>>& Children() const { return children_; }

 private:
  Widget* Find(std::string_view name);
  std::unique_ptr<Widget> Copy(platform::Page* page) const;

  std::string name_;
  MissReport report_;
  platform::Page* page_ = nullptr;
  Widget* parent_ = nullptr;
  platform::Control* owner_ = nullptr;
  std::unique_ptr<platform::ControlScript> script_;
  int layout_id_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  platform::Rgba tint_;
  double alpha_ = 1;
  platform::Vec2 client_size_, client_position_, hit_size_, scroll_, scroll_limit_;
  platform::UiPoint3 position3d_;
  double rotation_ = 0, scale_ = 1;
  std::string symbol_, text_;
  platform::Rgba text_colour_;
  double font_size_ = 20;
  platform::FontOutline outline_;
  platform::FontGradient gradient_;
  std::string animation_;
  bool animation_loops_ = false;
  bool animation_paused_ = false;
  double animation_time_ = 0;
  std::function<void()> on_end_;
  int captured_ = -1;
  std::function<bool()> on_press_;
  std::vector<std::unique_ptr<Widget>> children_;
};

}  // namespace engine::ui
