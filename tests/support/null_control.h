#pragma once
// A control that does nothing and answers with defaults, for stand-ins that need only a few of
// the operations of a control.

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/ui.h"

namespace test {

class NullControl : public platform::Control {
 public:
  // An empty view points at no storage, so nothing has to outlive the call.
  std::string_view Name() const override { return {}; }
  int LayoutId() const override { return 0; }
  platform::Control* Parent() override { return nullptr; }
  int ChildCount() const override { return 0; }
  platform::Control* Child(int) override { return nullptr; }
  // Null whatever the name, so code given this control must cope with a child that is not found.
  platform::Control* FindChild(std::string_view) override { return nullptr; }
  platform::Control* DirectChild(std::string_view) override { return nullptr; }
  // The returned reference has to name some object, so the control gives itself; nothing is added
  // and ChildCount stays 0.
  platform::Control& AddChild(std::string_view) override { return *this; }
  platform::Control& AddClone(platform::Control&) override { return *this; }
  void CloneFrom(platform::Page&) override {}
  bool RemoveChild(platform::Control&) override { return false; }
  void RemoveAllChildren() override {}
  platform::ControlScript* Script() override { return nullptr; }
  // A stand-in stands in no page.
  platform::Page& OwnerPage() override { throw std::logic_error("a stand-in control has no page"); }
  void SetOwner(platform::Control*) override {}
  void SetVisible(bool) override {}
  // Visible and open to input by default, unlike the other yes-or-no answers here, which are
  // false.
  bool IsVisible() const override { return true; }
  void SetInputEnabled(bool) override {}
  bool IsInputEnabled() const override { return true; }
  void SetTint(platform::Rgba) override {}
  platform::Rgba Tint() const override { return {}; }
  void SetAlpha(double) override {}
  platform::Vec2 ScreenSize() const override { return {}; }
  platform::Vec2 ClientSize() const override { return {}; }
  void SetClientSize(platform::Vec2) override {}
  platform::Vec2 ScreenPosition() const override { return {}; }
  platform::Vec2 ClientPosition() const override { return {}; }
  void SetClientPosition(platform::Vec2) override {}
  void Set3D(platform::UiPoint3, double, double) override {}
  void UpdateTransform() override {}
  bool HitTest(double, double) const override { return false; }
  void SetHitSize(platform::Vec2) override {}
  platform::Vec2 ScrollPosition() const override { return {}; }
  void SetScrollPosition(platform::Vec2) override {}
  platform::Vec2 ScrollLimit() const override { return {}; }
  void SetScrollLimit(platform::Vec2) override {}
  void SetSymbol(std::string_view) override {}
  std::string_view Symbol() const override { return {}; }
  void SetTextId(std::string_view) override {}
  void SetText(std::string_view) override {}
  std::string Text() const override { return {}; }
  void SetTextColour(platform::Rgba) override {}
  void SetFontSize(double) override {}
  void SetFontOutline(platform::FontOutline) override {}
  void SetFontGradient(platform::FontGradient) override {}
  void PlayAnimation(std::string_view, bool) override {}
  void PauseAnimation(bool) override {}
  void SetRelativeTime(double) override {}
  std::string_view Animation() const override { return {}; }
  // The callback is dropped without being called, so steps that hang on an animation's end do not
  // run.
  void OnAnimationEnd(std::function<void()>) override {}
  void CaptureTouch(int) override {}
  void ReleaseTouch(int) override {}
  bool HasCapture(int) const override { return false; }
  void InjectTouch(platform::TouchKind, int, double, double) override {}
  void Raise(std::string_view, const platform::Value&, const platform::Value&) override {}
  // Nothing reaches the given target; the answer is 0 whatever is sent.
  int Send(platform::Control&, std::string_view, const platform::Value&,
           const platform::Value&) override {
    return 0;
  }
  bool Press() override { return false; }
};

}  // namespace test
