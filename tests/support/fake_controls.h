#pragma once
// A tree of fake controls for driving widget scripts through the control and script protocols
// alone. A tree shares one journal of raised and sent messages; each control records its symbol,
// animation, captures, sizes and places, and hit-tests against its screen rectangle. Touches go
// through a small router that sends moves and ends to the control holding the capture, as the UI
// manager does; an event that a control leaves goes on to its parent.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace test {

struct FakeMessage {
  std::string from;
  std::string to;  // the receiver of a send; empty for a raise
  std::string message;
  platform::Value p0, p1;
};

struct FakeJournal {
  std::vector<FakeMessage> raised;
  std::vector<FakeMessage> sent;

  // The raised messages of one name, in order.
  std::vector<FakeMessage> Raised(std::string_view message) const {
    std::vector<FakeMessage> out;
    for (const FakeMessage& m : raised) {
      if (m.message == message) out.push_back(m);
    }
    return out;
  }
  void Clear() {
    raised.clear();
    sent.clear();
  }
};

struct Placed3D {
  platform::UiPoint3 position;
  double rotation = 0, scale = 1;
};

using ScriptFactory = std::function<std::unique_ptr<platform::ControlScript>()>;

class FakeUiControl final : public platform::Control {
 public:
  explicit FakeUiControl(std::string name, int layout_id = 0,
                         std::shared_ptr<FakeJournal> journal = std::make_shared<FakeJournal>())
      : name_(std::move(name)), id_(layout_id), journal_(std::move(journal)) {}

  // A child of a client size; it shares the journal.
  FakeUiControl& Add(std::string name, int layout_id = 0, platform::Vec2 size = {}) {
    auto child = std::make_unique<FakeUiControl>(std::move(name), layout_id, journal_);
    child->parent_ = this;
    child->client_size = size;
    children_.push_back(std::move(child));
    return *children_.back();
  }

  // Binds a script made by the factory, as the UI manager binds a layout's script: Init, then
  // EventInit. Clones made later get scripts of their own from the same factory.
  template <typename S, typename Make>
  S& Bind(Make make) {
    factory_ = [make]() -> std::unique_ptr<platform::ControlScript> { return make(); };
    BindFromFactory();
    return static_cast<S&>(*script_);
  }

  template <typename S>
  S& ScriptAs() {
    return dynamic_cast<S&>(*script_);
  }

  FakeJournal& Journal() { return *journal_; }
  FakeUiControl* FakeParent() { return parent_; }
  FakeUiControl& ChildAt(int index) { return *children_.at(index); }

  // Identity and tree.
  std::string_view Name() const override { return name_; }
  int LayoutId() const override { return id_; }
  platform::Control* Parent() override { return parent_; }
  int ChildCount() const override { return static_cast<int>(children_.size()); }
  platform::Control* Child(int index) override {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
  }
  platform::Control* FindChild(std::string_view name) override {
    for (auto& child : children_) {
      if (child->name_ == name) return child.get();
      if (platform::Control* found = child->FindChild(name)) return found;
    }
    return nullptr;
  }
  platform::Control* DirectChild(std::string_view name) override {
    for (auto& child : children_) {
      if (child->name_ == name) return child.get();
    }
    return nullptr;
  }
  platform::Control& AddChild(std::string_view name) override { return Add(std::string(name)); }
  platform::Control& AddClone(platform::Control& template_control) override {
    auto& source = dynamic_cast<FakeUiControl&>(template_control);
    auto copy = source.Copy(journal_);
    copy->parent_ = this;
    children_.push_back(std::move(copy));
    children_.back()->BindTreeFromFactories();
    return *children_.back();
  }
  void CloneFrom(platform::Page&) override {}
  bool RemoveChild(platform::Control& child) override {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
      if (it->get() == &child) {
        children_.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllChildren() override { children_.clear(); }
  platform::ControlScript* Script() override { return script_.get(); }
  platform::Page& OwnerPage() override { throw std::logic_error("a fake control has no page"); }
  void SetOwner(platform::Control* owner) override { owner_ = owner; }
  const platform::Tree& Properties() const override { return properties; }

  // Visibility, input, colour.
  void SetVisible(bool v) override { visible = v; }
  bool IsVisible() const override { return visible; }
  void SetInputEnabled(bool enabled) override { input = enabled; }
  bool IsInputEnabled() const override { return input; }
  void SetTint(platform::Rgba t) override { tint = t; }
  platform::Rgba Tint() const override { return tint; }
  void SetAlpha(double a) override { alpha = a; }

  // Sizes and places: screen = client × scale; a child's screen centre is its parent's, plus its
  // client position in the parent's screen units, plus the parent's scroll position.
  platform::Vec2 ScreenSize() const override {
    return {client_size.x * scale, client_size.y * scale};
  }
  platform::Vec2 ClientSize() const override { return client_size; }
  void SetClientSize(platform::Vec2 size) override { client_size = size; }
  platform::Vec2 ScreenPosition() const override {
    if (parent_ == nullptr) return screen_position;
    const platform::Vec2 base = parent_->ScreenPosition();
    const double k = parent_->scale;
    return {base.x + client_position.x * k + parent_->scroll.x,
            base.y + client_position.y * k + parent_->scroll.y};
  }
  platform::Vec2 ClientPosition() const override { return client_position; }
  void SetClientPosition(platform::Vec2 p) override { client_position = p; }
  void Set3D(platform::UiPoint3 p, double rotation, double s) override {
    placed = Placed3D{p, rotation, s};
  }
  void UpdateTransform() override { ++transforms; }
  bool HitTest(double x, double y) const override {
    if (!visible) return false;
    const platform::Vec2 c = ScreenPosition();
    const platform::Vec2 size = hit_size.x > 0 || hit_size.y > 0 ? hit_size : ScreenSize();
    return std::abs(x - c.x) <= size.x / 2 && std::abs(y - c.y) <= size.y / 2;
  }
  void SetHitSize(platform::Vec2 size) override { hit_size = size; }

  platform::Vec2 ScrollPosition() const override { return scroll; }
  void SetScrollPosition(platform::Vec2 p) override { scroll = p; }
  platform::Vec2 ScrollLimit() const override { return scroll_limit; }
  void SetScrollLimit(platform::Vec2 l) override { scroll_limit = l; }

  // Content.
  void SetSymbol(std::string_view s) override { symbol = s; }
  std::string_view Symbol() const override { return symbol; }
  void SetTextId(std::string_view id) override { text_id = std::string(id); }
  void SetText(std::string_view t) override { text = t; }
  std::string Text() const override { return text; }
  void SetTextColour(platform::Rgba c) override { text_colour = c; }
  void SetFontSize(double size) override { font_size = size; }
  void SetFontOutline(platform::FontOutline o) override { outline = o; }
  void SetFontGradient(platform::FontGradient g) override { gradient = g; }

  // Animations.
  void PlayAnimation(std::string_view name, bool loop) override {
    animation = name;
    animation_loops = loop;
    animation_paused = false;
    animation_time = 0;
    visible = true;
    plays.emplace_back(name);
  }
  void PauseAnimation(bool paused) override { animation_paused = paused; }
  void SetRelativeTime(double fraction) override { animation_time = fraction; }
  std::string_view Animation() const override { return animation; }
  void OnAnimationEnd(std::function<void()> handler) override { on_end = std::move(handler); }

  // Touches.
  void CaptureTouch(int id) override { captures.insert(id); }
  void ReleaseTouch(int id) override { captures.erase(id); }
  bool HasCapture(int id) const override { return captures.contains(id); }
  void InjectTouch(platform::TouchKind kind, int id, double x, double y) override {
    injected.push_back({kind, id, x, y});
    if (script_ == nullptr) return;
    if (kind == platform::TouchKind::kBegin) script_->EventTouchBegin(id, x, y);
    if (kind == platform::TouchKind::kMove) script_->EventTouchMove(id, x, y);
    if (kind == platform::TouchKind::kEnd) script_->EventTouchEnd(id, x, y);
  }

  // Messages.
  void Raise(std::string_view message, const platform::Value& p0,
             const platform::Value& p1) override {
    journal_->raised.push_back({name_, "", std::string(message), p0, p1});
    if (owner_ != nullptr && owner_->Script() != nullptr) {
      owner_->Script()->ControlEvent(name_, message, p0, p1);
    }
  }
  int Send(platform::Control& to, std::string_view message, const platform::Value& p0,
           const platform::Value& p1) override {
    journal_->sent.push_back({name_, std::string(to.Name()), std::string(message), p0, p1});
    return to.Script() == nullptr ? 0 : to.Script()->EventMessage(name_, message, p0, p1);
  }
  bool Press() override { return false; }

  struct Injected {
    platform::TouchKind kind;
    int id;
    double x, y;
  };

  // Recorded state, open for tests to set and read; `properties` are the layout's.
  platform::Tree properties = platform::Tree::Object{};
  bool visible = true, input = true;
  platform::Rgba tint;
  double alpha = 1;
  platform::Vec2 client_size, client_position, screen_position, hit_size, scroll, scroll_limit;
  double scale = 1;  // screen units per client unit
  std::optional<Placed3D> placed;
  int transforms = 0;
  std::string symbol, text_id, text;
  platform::Rgba text_colour;
  double font_size = 0;
  platform::FontOutline outline;
  platform::FontGradient gradient;
  std::string animation;
  bool animation_loops = false, animation_paused = false;
  double animation_time = 0;
  std::vector<std::string> plays;
  std::function<void()> on_end;
  std::set<int> captures;
  std::vector<Injected> injected;

 private:
  void BindFromFactory() {
    script_ = factory_();
    script_->Init(*this);
    script_->EventInit(*this);
  }
  // Children first, so that a script finds its children bound, as after a layout's load.
  void BindTreeFromFactories() {
    for (auto& child : children_) child->BindTreeFromFactories();
    if (factory_) BindFromFactory();
  }
  std::unique_ptr<FakeUiControl> Copy(std::shared_ptr<FakeJournal> journal) const {
    auto copy = std::make_unique<FakeUiControl>(name_, id_, std::move(journal));
    copy->factory_ = factory_;
    copy->client_size = client_size;
    copy->client_position = client_position;
    copy->scale = scale;
    copy->visible = visible;
    copy->symbol = symbol;
    copy->properties = properties;
    for (const auto& child : children_) {
      auto c = child->Copy(copy->journal_);
      c->parent_ = copy.get();
      copy->children_.push_back(std::move(c));
    }
    return copy;
  }

  std::string name_;
  int id_;
  std::shared_ptr<FakeJournal> journal_;
  FakeUiControl* parent_ = nullptr;
  platform::Control* owner_ = nullptr;
  std::vector<std::unique_ptr<FakeUiControl>> children_;
  ScriptFactory factory_;
  std::unique_ptr<platform::ControlScript> script_;
};

// Routes touches as the UI manager does: a touch begins on the control it is given; its moves
// and its end go to the control in the tree that holds its capture, else to that control.
class FakeTouches {
 public:
  explicit FakeTouches(FakeUiControl& root) : root_(root) {}

  int Begin(FakeUiControl& on, int id, double x, double y) {
    target_ = &on;
    return Deliver(on, platform::TouchKind::kBegin, id, x, y);
  }
  int Move(int id, double x, double y) {
    return Deliver(Receiver(id), platform::TouchKind::kMove, id, x, y);
  }
  int End(int id, double x, double y) {
    return Deliver(Receiver(id), platform::TouchKind::kEnd, id, x, y);
  }

 private:
  FakeUiControl& Receiver(int id) {
    if (FakeUiControl* holder = Holder(root_, id)) return *holder;
    return *target_;
  }
  static FakeUiControl* Holder(FakeUiControl& c, int id) {
    if (c.HasCapture(id)) return &c;
    for (int i = 0; i < c.ChildCount(); ++i) {
      if (FakeUiControl* h = Holder(c.ChildAt(i), id)) return h;
    }
    return nullptr;
  }
  // An event that a control does not consume goes on to its parent.
  static int Deliver(FakeUiControl& c, platform::TouchKind kind, int id, double x, double y) {
    for (FakeUiControl* at = &c; at != nullptr; at = at->FakeParent()) {
      platform::ControlScript* s = at->Script();
      if (s == nullptr) continue;
      int used = 0;
      if (kind == platform::TouchKind::kBegin) used = s->EventTouchBegin(id, x, y);
      if (kind == platform::TouchKind::kMove) used = s->EventTouchMove(id, x, y);
      if (kind == platform::TouchKind::kEnd) used = s->EventTouchEnd(id, x, y);
      if (used != 0) return used;
    }
    return 0;
  }

  FakeUiControl& root_;
  FakeUiControl* target_ = nullptr;
};

}  // namespace test
