#pragma once
// What every control of one UI manager shares: the record of things asked for and missing, the
// texts, the named animations, the control scripts by name, the touch captures and the unit scale.
// It lives as long as the UI manager; controls hold a pointer to it.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/animation.h"
#include "platform/control_script.h"
#include "platform/ui.h"

namespace engine::ui {

class Widget;
struct TextDraw;

// A control that may be dropped while someone still points at it; Get() is nullptr after that.
class WidgetHandle {
 public:
  WidgetHandle() = default;
  WidgetHandle(Widget* widget, std::weak_ptr<const bool> life)
      : widget_(widget), life_(std::move(life)) {}
  Widget* Get() const { return life_.expired() ? nullptr : widget_; }

 private:
  Widget* widget_ = nullptr;
  std::weak_ptr<const bool> life_;
};

class UiContext {
 public:
  using ScriptMaker = std::function<std::unique_ptr<platform::ControlScript>()>;

  UiContext();
  ~UiContext();
  UiContext(const UiContext&) = delete;
  UiContext& operator=(const UiContext&) = delete;

  void Report(std::string what);
  // Records a thing the first time only, for what is asked for every frame.
  void ReportOnce(std::string what);
  // Also told of each thing recorded.
  std::function<void(std::string_view)> on_report;
  const std::vector<std::string>& Problems() const { return problems_; }

  // The text of an id; without a text source, the id itself.
  std::function<std::string(std::string_view)> text;
  // Whether a text item is drawn whole in its box, measured as the renderer lays it out; without
  // a measure, every text counts as fitting.
  std::function<bool(const TextDraw&)> text_fits;

  AnimationLibrary& Animations() { return animations_; }
  // The clip of a name, or nullptr, recorded.
  const AnimationClip* FindAnimation(std::string_view name);

  void RegisterScript(std::string name, ScriptMaker make) {
    scripts_[std::move(name)] = std::move(make);
  }
  bool HasScript(std::string_view name) const { return scripts_.find(name) != scripts_.end(); }
  // A new instance of a named control script, or nullptr (recorded when the name is not empty).
  std::unique_ptr<platform::ControlScript> MakeScript(std::string_view name);

  // Touch captures: at most one holder for a touch id. A holder that loses its capture to
  // another control hears EventReleaseCapture.
  void Capture(int id, Widget& widget);
  void Release(int id, const Widget& widget);
  // The live holder of a touch id, or nullptr.
  Widget* Holder(int id) const;
  // Ends a touch: its capture goes without a word to the holder.
  void EndTouch(int id) { captures_.erase(id); }
  // Takes every capture held inside a page, telling each holder.
  void ReleaseAllOn(const platform::Page& page);

  // Keeps a control taken out of its tree until no event is being delivered, since its script
  // may be the one running; its handles are already empty.
  void Bury(std::unique_ptr<Widget> widget);
  void ClearGraveyard();

  // Screen units per client unit, and the screen's centre in screen units.
  double scale = 1;
  platform::Vec2 screen_centre{640, 360};

 private:
  std::vector<std::string> problems_;
  std::set<std::string, std::less<>> reported_;
  AnimationLibrary animations_;
  std::map<std::string, ScriptMaker, std::less<>> scripts_;
  std::map<int, WidgetHandle> captures_;
  std::vector<std::unique_ptr<Widget>> graveyard_;
};

}  // namespace engine::ui
