#pragma once
// The UI manager as the game sees it: pages on two layers, the controls of a page by name, and the
// protocol by which the manager drives a page's script. Pages and controls live for the run, so
// references to them stay valid.

#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace platform {

class Page;
class PageScript;

// Colour factors from 0 to 1.
struct Rgba {
  double r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

enum class Layer { kWindow, kDialog };

// The back key's code.
inline constexpr int kKeyBack = 27;

class Control {
 public:
  virtual ~Control() = default;

  virtual std::string_view Name() const = 0;

  // A descendant by name, or nullptr. A missing name is recorded for the audit.
  virtual Control* FindChild(std::string_view name) = 0;
  // A direct child by name, or nullptr; asking is no miss.
  virtual Control* DirectChild(std::string_view name) = 0;

  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;

  // Input of this control and all its children.
  virtual void SetInputEnabled(bool enabled) = 0;
  virtual bool IsInputEnabled() const = 0;

  // Colour tint of this control and all its children.
  virtual void SetTint(Rgba tint) = 0;
  virtual Rgba Tint() const = 0;

  // Starts a named animation on this control, once or looping.
  virtual void PlayAnimation(std::string_view name, bool loop) = 0;

  // Makes a new empty child with the given name.
  virtual Control& AddChild(std::string_view name) = 0;

  // Fills this control with a copy of a page's controls (a template page).
  virtual void CloneFrom(Page& template_page) = 0;

  // Raises the control's click as if it had been touched; false when it is no button.
  virtual bool Press() = 0;
};

class Page {
 public:
  virtual ~Page() = default;
  virtual std::string_view Name() const = 0;
  virtual Control& Root() = 0;
  virtual PageScript& Script() = 0;
};

// The protocol of a page's script. Operations that take an event return 1 when they handled it
// and 0 when it goes on to what lies below.
class PageScript {
 public:
  virtual ~PageScript() = default;

  // Once, when the page is bound.
  virtual void Init(Page& /*page*/) {}
  // Once, after the package is loaded: find child controls, clone row templates.
  virtual int EventInit(Page& /*page*/) { return 1; }
  // Before an opening that passes parameters.
  virtual void SetType(const Value& /*first*/, const Value& /*second*/) {}
  // Each time the page opens, and each time it closes.
  virtual int EventActive(Page& /*page*/) { return 1; }
  virtual int EventDeactive(Page& /*page*/) { return 1; }
  virtual void EventSizeChanged() {}
  // Every frame while open; frame time in seconds.
  virtual void Update(double /*dt*/) {}
  virtual void PostUpdate(double /*dt*/) {}
  virtual int EventKeyUp(int /*key*/) { return 0; }
  // Touch points in screen units, y growing upward.
  virtual int EventTouchBegin(int /*id*/, double /*x*/, double /*y*/) { return 0; }
  virtual int EventTouchMove(int /*id*/, double /*x*/, double /*y*/) { return 0; }
  virtual int EventTouchEnd(int /*id*/, double /*x*/, double /*y*/) { return 0; }
  // A control message raised by a child control, by the control's name.
  virtual int ControlEvent(std::string_view /*control*/, std::string_view /*message*/,
                           const Value& /*p0*/, const Value& /*p1*/) {
    return 0;
  }
  // A named event of the network, connection, shot-replay and loading services.
  virtual int DesktopEvent(std::string_view /*event*/, const Value& /*p0*/, const Value& /*p1*/) {
    return 0;
  }
};

class UiManager {
 public:
  virtual ~UiManager() = default;

  // A page of the loaded packages, or nullptr (recorded for the audit).
  virtual Page* GetPage(std::string_view name) = 0;

  // Opens a page on a layer, on top; it gets EventActive. Opening an open page activates it again.
  virtual void Open(Page& page, Layer layer) = 0;
  // Closes a page on whichever layer it stands; it gets EventDeactive. Closing a closed page
  // does nothing.
  virtual void Close(Page& page) = 0;
  // The pages open on a layer, bottom first.
  virtual std::vector<Page*> OpenPages(Layer layer) const = 0;
  // Moves an open page to the top of its layer.
  virtual void Raise(Page& page) = 0;

  // Loads a layout package by path, binding every page in it; false when it cannot be loaded.
  virtual bool LoadPackage(std::string_view path) = 0;

  // The build's distribution channel text.
  virtual std::string Channel() const = 0;
  // The language code of the texts ("en", "chs").
  virtual std::string Language() const = 0;
};

}  // namespace platform
