#pragma once
// A control of the UI tree and its state: names, children, script, owner, visibility, input,
// colour, places, scrolling, content and its animation. A control and its children belong to one
// page; every control of one UI manager shares its context.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/animation.h"
#include "engine/ui/ui_context.h"
#include "platform/ui.h"

namespace engine::ui {

// What a layout says of a control beyond the platform's operations: how to draw it and where it
// sits against its parent's edges.
struct WidgetLook {
  std::string skin;        // a panel style of the theme; empty draws no panel
  std::string text_style;  // a type style of the theme: font family, size, colour, alignment
  std::string font = "Inter";
  int align = 0;      // -1 left, 0 centre, 1 right
  bool clip = false;  // children drawn and touched only inside the control
};

class Widget final : public platform::Control {
 public:
  // Records a name asked for and not found.
  using MissReport = std::function<void(std::string_view what)>;

  // A control with a context of its own, for a control that stands outside any UI manager.
  Widget(std::string name, MissReport report, platform::Page* page = nullptr);
  Widget(std::string name, UiContext& context, platform::Page* page);
  ~Widget() override;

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
  void EmbedPage(platform::Page& page) override;
  bool RemoveChild(platform::Control& child) override;
  void RemoveAllChildren() override;
  platform::ControlScript* Script() override { return script_.get(); }
  platform::Page& OwnerPage() override { return *page_; }
  void SetOwner(platform::Control* owner) override { owner_ = owner; }
  const platform::Tree& Properties() const override { return properties_; }

  void SetVisible(bool visible) override;
  bool IsVisible() const override { return visible_; }
  void SetInputEnabled(bool enabled) override;
  bool IsInputEnabled() const override { return enabled_; }
  void SetTint(platform::Rgba tint) override;
  platform::Rgba Tint() const override { return tint_; }
  void SetAlpha(double alpha) override { alpha_ = alpha; }

  platform::Vec2 ScreenSize() const override;
  platform::Vec2 ClientSize() const override { return client_size_; }
  void SetClientSize(platform::Vec2 size) override { client_size_ = size; }
  platform::Vec2 ScreenPosition() const override;
  platform::Vec2 ClientPosition() const override { return client_position_; }
  void SetClientPosition(platform::Vec2 position) override;
  void Set3D(platform::UiPoint3 position, double rotation, double scale) override;
  // Places are read afresh on every question, so there is nothing to apply.
  void UpdateTransform() override {}
  bool HitTest(double x, double y) const override;
  void SetHitSize(platform::Vec2 size) override { hit_size_ = size; }

  platform::Vec2 ScrollPosition() const override { return scroll_; }
  void SetScrollPosition(platform::Vec2 position) override { scroll_ = position; }
  platform::Vec2 ScrollLimit() const override { return scroll_limit_; }
  void SetScrollLimit(platform::Vec2 limit) override { scroll_limit_ = limit; }

  void SetSymbol(std::string_view symbol) override { symbol_ = std::string(symbol); }
  std::string_view Symbol() const override { return symbol_; }
  void SetTextId(std::string_view text_id) override;
  void SetText(std::string_view text) override;
  std::string Text() const override { return text_; }
  bool PlainTextFits(std::string_view text) const override;
  void SetTextColour(platform::Rgba colour) override { text_colour_ = colour; }
  void SetFontSize(double size) override { font_size_ = size; }
  void SetFontOutline(platform::FontOutline outline) override { outline_ = outline; }
  void SetFontGradient(platform::FontGradient gradient) override { gradient_ = gradient; }

  void PlayAnimation(std::string_view name, bool loop) override;
  void PauseAnimation(bool paused) override { player_.SetPaused(paused); }
  void SetRelativeTime(double fraction) override { player_.SetFraction(fraction); }
  std::string_view Animation() const override { return player_.Name(); }
  void OnAnimationEnd(std::function<void()> handler) override { on_end_ = std::move(handler); }

  void CaptureTouch(int id) override { context_->Capture(id, *this); }
  void ReleaseTouch(int id) override { context_->Release(id, *this); }
  bool HasCapture(int id) const override { return context_->Holder(id) == this; }
  void InjectTouch(platform::TouchKind kind, int id, double x, double y) override;

  void Raise(std::string_view message, const platform::Value& p0,
             const platform::Value& p1) override;
  int Send(platform::Control& to, std::string_view message, const platform::Value& p0,
           const platform::Value& p1) override;
  bool Press() override;

  // What a press does for a control without a button script; a control without either is no
  // button.
  void SetPressHandler(std::function<bool()> handler) { on_press_ = std::move(handler); }

  // Layout set-up. A script is bound (Init) at once; EventInit follows with InitScripts.
  void SetLayoutId(int id) { layout_id_ = id; }
  void SetProperties(platform::Tree properties) { properties_ = std::move(properties); }
  void BindScript(std::string name);
  // EventInit for every script of this subtree, parents after their children exist.
  void InitScripts();
  // EventActive for every script of this subtree.
  void ActivateScripts();
  // EventSizeChanged for every script of this subtree, after anchors are applied again.
  void SizeChanged();
  // The control stays at `anchor` of its parent (each of x and y from -1, left or bottom, to 1),
  // moved by `offset` client units, until a script places it.
  void SetAnchor(platform::Vec2 anchor, platform::Vec2 offset);
  WidgetLook& Look() { return look_; }
  const WidgetLook& Look() const { return look_; }

  // One frame: the script's Update and the animation, then the children's.
  void Tick(double dt);

  bool AnimationLoops() const { return player_.Loops(); }
  const AnimationPlayer& Player() const { return player_; }
  const std::vector<std::unique_ptr<Widget>>& Children() const { return children_; }
  Widget* ParentWidget() const { return parent_; }
  platform::Page* PagePointer() const { return page_; }
  WidgetHandle Handle() const { return {const_cast<Widget*>(this), life_}; }
  UiContext& Context() const { return *context_; }

  // What drawing and touch routing read. Shown: visible itself and in its animation.
  bool Shown() const;
  double Depth() const { return depth_; }
  double Rotation() const { return rotation_; }
  // Own alpha times the animation's; the children multiply in their parents'.
  double OwnAlpha() const;
  platform::Rgba DrawTint() const;
  // Screen units per client unit for this control's own size.
  double ScreenScale() const;
  bool TextIsPlain() const { return text_plain_; }
  // The text id last set; empty for plain text.
  const std::string& TextId() const { return text_id_; }
  platform::Rgba TextColour() const { return text_colour_; }
  double FontSize() const { return font_size_; }
  const platform::FontOutline& Outline() const { return outline_; }
  const std::optional<platform::FontGradient>& Gradient() const { return gradient_; }
  // Children in drawing order, back first: by depth, the furthest (most negative) first, then
  // by place; embedded pages last.
  std::vector<Widget*> DrawOrder() const;

 private:
  Widget* Find(std::string_view name);
  std::unique_ptr<Widget> Copy(Widget* parent) const;
  void Adopt(std::unique_ptr<Widget> child);
  double ChildScale() const;
  void ApplyAnchor();
  void ForEach(const std::function<void(Widget&)>& visit);
  void LetEmbeddedGo();

  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
  std::unique_ptr<UiContext> own_context_;
  UiContext* context_ = nullptr;
  std::string name_;
  platform::Page* page_ = nullptr;
  Widget* parent_ = nullptr;
  platform::Control* owner_ = nullptr;
  std::string script_name_;
  std::unique_ptr<platform::ControlScript> script_;
  platform::Tree properties_ = platform::Tree::Object{};
  int layout_id_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  platform::Rgba tint_;
  double alpha_ = 1;
  platform::Vec2 client_size_, client_position_, hit_size_, scroll_, scroll_limit_;
  bool anchored_ = false;
  platform::Vec2 anchor_, anchor_offset_;
  double depth_ = 0, rotation_ = 0, scale_ = 1;
  std::string symbol_, text_, text_id_;
  bool text_plain_ = false;
  platform::Rgba text_colour_;
  double font_size_ = 20;
  platform::FontOutline outline_;
  std::optional<platform::FontGradient> gradient_;
  WidgetLook look_;
  AnimationPlayer player_;
  std::function<void()> on_end_;
  std::function<bool()> on_press_;
  std::vector<std::unique_ptr<Widget>> children_;
  // Roots of pages embedded here; their pages own them.
  std::vector<Widget*> embedded_;
};

}  // namespace engine::ui
