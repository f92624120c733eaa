#pragma once
// Controls as a script names them, "PAGE/NAME" or "PAGE/NAME#N" (the Nth shown control of that
// name, from 1, in layout order), and what a finger would find of them on the screen. A page
// embedded in another is searched through its host.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/desktop.h"
#include "engine/ui/draw_list.h"

namespace apps {

struct ControlPath {
  std::string page;
  std::string name;
  int nth = 0;  // 0: the first shown control of the name, else the first of that name
};

std::optional<ControlPath> ParseControlPath(std::string_view text);

struct FoundControl {
  engine::ui::PageHost* page = nullptr;  // the page named, which holds the control
  engine::ui::Widget* widget = nullptr;
  std::string error;  // when nothing was found
};

FoundControl FindControl(engine::ui::Desktop& desktop, const ControlPath& path);

// "PAGE/NAME" of a control, for messages.
std::string NameOf(const engine::ui::Widget& widget);

// Shown with every control above it.
bool ShownAll(const engine::ui::Widget& widget);
// Taking touches with every control above it.
bool EnabledAll(const engine::ui::Widget& widget);
// The page that holds the control is open, itself or through the page that embeds it.
bool PageOpen(engine::ui::Desktop& desktop, const engine::ui::Widget& widget);

engine::ui::ScreenRect RectOf(const engine::ui::Widget& widget);
// The part of the control inside the clips of the controls above it.
engine::ui::ScreenRect ClippedRect(const engine::ui::Widget& widget);
// The part of the control inside the clips of the controls above it and on the screen.
engine::ui::ScreenRect VisibleRect(engine::ui::Desktop& desktop, const engine::ui::Widget& widget);

// Scrolls each scrolled control above this one, innermost first, until the control lies inside it
// (its centre, when it is the larger), as far as its scroll limit allows.
void ScrollIntoView(engine::ui::Widget& widget);

// Why a touch at that point would not reach the control (another control or a dialog takes it
// first), found by the routing's own hit test; empty when it would.
std::string TouchBlocker(engine::ui::Desktop& desktop, engine::ui::Widget& widget,
                         platform::Vec2 at);

// The page, or a control at its top, still plays an animation that is neither looped nor held:
// how long the longest of them has run, in seconds, or -1 when none runs.
double EasingSeconds(const engine::ui::PageHost& page);
bool Easing(const engine::ui::PageHost& page);

// Every control of the open pages, bottom page first, in layout order.
std::vector<engine::ui::Widget*> OpenControls(engine::ui::Desktop& desktop);

}  // namespace apps
