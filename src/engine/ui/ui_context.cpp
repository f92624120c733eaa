/*
 * Backs the state that the controls of one UI manager share. Names are looked up in maps, and a
 * miss is recorded and answered with nullptr. Captures are stored as handles, so a removed control
 * stops being a holder without any clean-up here, and removed controls wait in the graveyard until
 * it is cleared.
 */
#include "engine/ui/ui_context.h"

#include "engine/ui/widget.h"

namespace engine::ui {

UiContext::UiContext() = default;
UiContext::~UiContext() = default;

void UiContext::Report(std::string what) {
  if (on_report) on_report(what);
  problems_.push_back(std::move(what));
}

void UiContext::ReportOnce(std::string what) {
  if (reported_.insert(what).second) Report(std::move(what));
}

void UiContext::Bury(std::unique_ptr<Widget> widget) {
  graveyard_.push_back(std::move(widget));
}

void UiContext::ClearGraveyard() {
  // A script dying here may bury more.
  while (!graveyard_.empty()) {
    // Swapping first means the controls die while graveyard_ is a valid empty list; whatever they
    // bury lands there and gets another pass.
    std::vector<std::unique_ptr<Widget>> dead;
    dead.swap(graveyard_);
  }
}

const AnimationClip* UiContext::FindAnimation(std::string_view name) {
  const auto it = animations_.find(name);
  if (it != animations_.end()) return &it->second;
  Report("animation " + std::string(name));
  return nullptr;
}

std::unique_ptr<platform::ControlScript> UiContext::MakeScript(std::string_view name) {
  if (name.empty()) return nullptr;
  const auto it = scripts_.find(name);
  if (it == scripts_.end()) {
    Report("control script " + std::string(name));
    return nullptr;
  }
  return it->second();
}

void UiContext::Capture(int id, Widget& widget) {
  // Read before the entry is overwritten, or the old holder could not be told. It hears of the
  // loss once the new capture stands, and capturing again by the same control is silent.
  Widget* before = Holder(id);
  captures_[id] = widget.Handle();
  if (before != nullptr && before != &widget) {
    if (platform::ControlScript* script = before->Script()) script->EventReleaseCapture();
  }
}

void UiContext::Release(int id, const Widget& widget) {
  if (Holder(id) == &widget) captures_.erase(id);
}

Widget* UiContext::Holder(int id) const {
  const auto it = captures_.find(id);
  return it == captures_.end() ? nullptr : it->second.Get();
}

void UiContext::ReleaseAllOn(const platform::Page& page) {
  // Scripts are told only after the loop, since a handler may capture or release and so change the
  // map being walked. A holder of two touches is told twice.
  std::vector<Widget*> lost;
  for (auto it = captures_.begin(); it != captures_.end();) {
    Widget* holder = it->second.Get();
    if (holder == nullptr || holder->PagePointer() == &page) {
      if (holder != nullptr) lost.push_back(holder);
      it = captures_.erase(it);
    } else {
      ++it;
    }
  }
  for (Widget* holder : lost) {
    if (platform::ControlScript* script = holder->Script()) script->EventReleaseCapture();
  }
}

}  // namespace engine::ui
