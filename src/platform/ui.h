#pragma once
// The UI manager as the game sees it: pages on two layers, the controls of a page by name, and the
// protocol by which the manager drives a page's script. Pages and controls live for the run, so
// references to them stay valid.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_script.h"
#include "platform/tree.h"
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

// A point or a size: x to the right, y upward.
struct Vec2 {
  double x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A position in the UI's 3-D space, given as (x, depth, height), for the carousel and the ring.
struct UiPoint3 {
  double x = 0, depth = 0, height = 0;
};

// Rich text settings of a label: outline width and colour, and a vertical colour gradient.
struct FontOutline {
  double width = 0;
  Rgba colour{0, 0, 0, 1};
};
struct FontGradient {
  Rgba top;
  Rgba bottom;
};

class Control {
 public:
  virtual ~Control() = default;

  // Identity and tree. Clones of a template share its name; the layout ID is the layout's.
  virtual std::string_view Name() const = 0;
  virtual int LayoutId() const = 0;
  virtual Control* Parent() = 0;
  virtual int ChildCount() const = 0;
  // The child at a place from 0, or nullptr.
  virtual Control* Child(int index) = 0;
  // A descendant by name, or nullptr. A missing name is recorded for the audit.
  virtual Control* FindChild(std::string_view name) = 0;
  // A direct child by name, or nullptr; asking is no miss.
  virtual Control* DirectChild(std::string_view name) = 0;
  // Makes a new empty child with the given name.
  virtual Control& AddChild(std::string_view name) = 0;
  // Adds a copy of a template control (with its scripts) as the last child; the copy is returned.
  virtual Control& AddClone(Control& template_control) = 0;
  // Fills this control with a copy of a page's controls (a template page).
  virtual void CloneFrom(Page& template_page) = 0;
  // Takes a whole page into this control, in front of its children, away from the control that
  // held it before (one top bar shown in many pages). The page is activated; its controls'
  // messages that its own script does not handle go on to this control's page.
  virtual void EmbedPage(Page& /*page*/) {}
  // Takes a child out of this control and drops it; false when it is no child of this one.
  virtual bool RemoveChild(Control& child) = 0;
  virtual void RemoveAllChildren() = 0;
  // The control's script, or nullptr.
  virtual ControlScript* Script() = 0;
  // The page the control stands in.
  virtual Page& OwnerPage() = 0;
  // Messages the control raises go to this control's script (ControlEvent) in place of the
  // page's; nullptr gives them back to the page.
  virtual void SetOwner(Control* owner) = 0;
  // The settings the layout gives this control for its script, by the script's keys; a control
  // the layout did not make has none.
  virtual const Tree& Properties() const {
    static const Tree kNone = Tree::Object{};
    return kNone;
  }

  // Visibility, input and colour, each for the control and all its children.
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetInputEnabled(bool enabled) = 0;
  virtual bool IsInputEnabled() const = 0;
  virtual void SetTint(Rgba tint) = 0;
  virtual Rgba Tint() const = 0;
  // Opacity from 0 to 1, multiplied into the children's.
  virtual void SetAlpha(double alpha) = 0;

  // Sizes and places. Screen units are the units of touch points; client units are the layout's.
  // A child's client position is relative to its parent's centre; a screen position is that of
  // the control's centre.
  virtual Vec2 ScreenSize() const = 0;
  virtual Vec2 ClientSize() const = 0;
  virtual void SetClientSize(Vec2 size) = 0;
  virtual Vec2 ScreenPosition() const = 0;
  virtual Vec2 ClientPosition() const = 0;
  virtual void SetClientPosition(Vec2 position) = 0;
  // A place, turn (degrees about the height axis) and scale in the UI's 3-D space; the control's
  // depth orders it among its siblings: the deeper is drawn behind and touched after.
  virtual void Set3D(UiPoint3 position, double rotation, double scale) = 0;
  // Applies the places set since the last call, so that the screen positions read them.
  virtual void UpdateTransform() = 0;
  // Whether a screen point falls on the control (its hit size, when one is set).
  virtual bool HitTest(double x, double y) const = 0;
  // The size of the area that takes touches, in client units like the control's own size, which
  // 0 by 0 stands for.
  virtual void SetHitSize(Vec2 size) = 0;

  // Scrolling: the displacement of the children, in screen units, and its limit. The children
  // are drawn clipped to the control.
  virtual Vec2 ScrollPosition() const = 0;
  virtual void SetScrollPosition(Vec2 position) = 0;
  virtual Vec2 ScrollLimit() const = 0;
  virtual void SetScrollLimit(Vec2 limit) = 0;

  // Content: an image symbol, a text by id or as plain text, and its type.
  virtual void SetSymbol(std::string_view symbol) = 0;
  virtual std::string_view Symbol() const = 0;
  virtual void SetTextId(std::string_view text_id) = 0;
  // Plain text, shown as it stands: markup characters are not read and an overlong text is
  // shortened to fit.
  virtual void SetText(std::string_view text) = 0;
  // The text as shown.
  virtual std::string Text() const = 0;
  // Whether a plain text would be shown whole on one line of the control's box at its font,
  // measured as it is drawn; true where nothing measures texts.
  virtual bool PlainTextFits(std::string_view /*text*/) const { return true; }
  virtual void SetTextColour(Rgba colour) = 0;
  virtual void SetFontSize(double size) = 0;
  virtual void SetFontOutline(FontOutline outline) = 0;
  virtual void SetFontGradient(FontGradient gradient) = 0;

  // Animations, by name from the layout: select and start one, looping or once (the control is
  // shown); pause or resume it; set its relative time, 0 at its start and 1 at its end.
  virtual void PlayAnimation(std::string_view name, bool loop) = 0;
  virtual void PauseAnimation(bool paused) = 0;
  virtual void SetRelativeTime(double fraction) = 0;
  virtual std::string_view Animation() const = 0;
  // Called once when the current animation ends; an empty function clears it.
  virtual void OnAnimationEnd(std::function<void()> handler) = 0;

  // Touches: the capture of a touch id sends its moves and its end here; a touch injected into a
  // control arrives as if it had come to it.
  virtual void CaptureTouch(int id) = 0;
  virtual void ReleaseTouch(int id) = 0;
  virtual bool HasCapture(int id) const = 0;
  virtual void InjectTouch(TouchKind kind, int id, double x, double y) = 0;

  // Messages: raised to the owner (the page, or the row made owner), or sent to one control.
  virtual void Raise(std::string_view message, const Value& p0, const Value& p1) = 0;
  virtual int Send(Control& to, std::string_view message, const Value& p0, const Value& p1) = 0;

  // Raises the control's click as if it had been touched; false when it is no button.
  virtual bool Press() = 0;
};

class Page {
 public:
  virtual ~Page() = default;
  virtual std::string_view Name() const = 0;
  virtual Control& Root() = 0;
  virtual PageScript& Script() = 0;
  // Values the layout sets for this page (a splash page's next window, say).
  virtual const Tree& Properties() const = 0;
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
  // Whether the packages hold a page of that name; asking is no miss.
  virtual bool HasPage(std::string_view name) const = 0;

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
  // The text of an id in the language; the id itself, recorded, when the table lacks it.
  virtual std::string Text(std::string_view text_id) = 0;
  // The layout's size in client units (1280 x 720 wide), and the screen's in screen units.
  virtual Vec2 LayoutSize() const = 0;
  virtual Vec2 ScreenSize() const = 0;

  // A named event of the network, connection, shot-replay and loading services, to every open
  // page that binds desktop events, top first, until one handles it.
  virtual int SendDesktopEvent(std::string_view event, const Value& p0, const Value& p1) = 0;
};

// What the game registers with the UI manager before it loads a package: the scripts that the
// layouts name, by name. A layout's page binds the page script of its name (or the one it names);
// a control names its control script.
class UiScripts {
 public:
  virtual ~UiScripts() = default;
  virtual void RegisterPageScript(std::string name,
                                  std::function<std::unique_ptr<PageScript>()> make) = 0;
  virtual void RegisterControlScript(std::string name,
                                     std::function<std::unique_ptr<ControlScript>()> make) = 0;
};

}  // namespace platform
