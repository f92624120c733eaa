/*
 * Resolves a script's text for a control into a live widget and works out, from the present
 * layout, where a finger could touch it. ParseControlPath splits the text, FindControl walks the
 * named page for a match, and the other functions mostly take the widget found. The upward walks
 * follow ParentWidget from an embedded page into its host, so the root they reach is the one to
 * compare with the open pages. Rectangles are a centre and a size in screen units, with y growing
 * upward.
 */
#include "apps/drive/control_path.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "engine/ui/touch_router.h"
#include "game/ui/controls/kinetic_list.h"

namespace apps {
namespace {

using engine::ui::PageHost;
using engine::ui::ScreenRect;
using engine::ui::Widget;

// Pre-order: the control, its own children in layout order, then the pages embedded in it.
void Walk(Widget& widget, const std::function<void(Widget&)>& visit) {
  visit(widget);
  const auto& children = widget.Children();
  for (const auto& child : children) Walk(*child, visit);
  // DrawOrder can list the widget's own children again beside the roots of embedded pages. The
  // test below skips the former, which would otherwise be visited twice and upset the count behind
  // "#N".
  for (Widget* drawn : widget.DrawOrder()) {
    const bool own = std::any_of(children.begin(), children.end(),
                                 [drawn](const auto& child) { return child.get() == drawn; });
    if (!own) Walk(*drawn, visit);
  }
}

// A control with room to scroll on either axis cuts its content even when its look asks for no
// clip.
bool Clips(const Widget& widget) {
  return widget.Look().clip || widget.ScrollLimit() != platform::Vec2{};
}

// The root of the open page that holds the control, across embedding.
const Widget& TopOf(const Widget& widget) {
  const Widget* top = &widget;
  while (top->ParentWidget() != nullptr) top = top->ParentWidget();
  return *top;
}

// A widget counts as within itself, since the walk starts at the widget and compares addresses.
bool Within(const Widget& widget, const Widget& above) {
  for (const Widget* w = &widget; w != nullptr; w = w->ParentWidget()) {
    if (w == &above) return true;
  }
  return false;
}

ScreenRect Screen(engine::ui::Desktop& desktop) {
  const platform::Vec2 size = desktop.ScreenSize();
  return {{size.x / 2, size.y / 2}, size};
}

// The scroll that brings a control, at `at` with `extent`, into the span of `centre` and `size`
// along one axis: wholly when it fits, else its centre to the span's.
double Toward(double scroll, double at, double extent, double centre, double size) {
  // The control's centre may lie up to `room` from the span's. For a span of 100 centred at 50 and
  // an extent of 20, room is 40: a centre at 5 adds 5 to the scroll, one at 97 takes 7 off, and
  // one from 10 to 90 leaves it alone.
  const double room = (size - extent) / 2;
  if (room < 0) return scroll + (centre - at);
  if (at < centre - room) return scroll + (centre - room - at);
  if (at > centre + room) return scroll - (at - (centre + room));
  return scroll;
}

void ScrollParent(Widget& parent, const Widget& widget) {
  const platform::Vec2 limit = parent.ScrollLimit();
  const platform::Vec2 at = widget.ScreenPosition();
  const platform::Vec2 extent = widget.ScreenSize();
  const platform::Vec2 centre = parent.ScreenPosition();
  const platform::Vec2 size = parent.ScreenSize();
  const platform::Vec2 now = parent.ScrollPosition();
  // Lists scroll x from -limit to 0 and y from 0 to limit.
  platform::Vec2 want{std::clamp(Toward(now.x, at.x, extent.x, centre.x, size.x), -limit.x, 0.0),
                      std::clamp(Toward(now.y, at.y, extent.y, centre.y, size.y), 0.0, limit.y)};
  // An axis without a scroll range keeps its present value, where the clamp above would have
  // forced it to 0.
  if (limit.x == 0) want.x = now.x;
  if (limit.y == 0) want.y = now.y;
  // A kinetic list is moved through its script, which takes one coordinate: x when the list has an
  // x range, else y.
  if (auto* list = dynamic_cast<game::KineticList*>(parent.Script())) {
    list->ScrollToPos(limit.x != 0 ? want.x : want.y, 0);
    return;
  }
  parent.SetScrollPosition(want);
}

}  // namespace

std::optional<ControlPath> ParseControlPath(std::string_view text) {
  const auto slash = text.find('/');
  // Both sides of the first slash need text; later slashes stay part of the name.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size()) return {};
  ControlPath path;
  path.page = std::string(text.substr(0, slash));
  std::string_view name = text.substr(slash + 1);
  // The last '#' starts the number, so "shop/item#2" gives page shop, name item and nth 2, while
  // "shop/item" leaves nth at 0.
  if (const auto hash = name.rfind('#'); hash != std::string_view::npos) {
    const std::string_view number = name.substr(hash + 1);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), path.nth);
    // The number must use up the rest of the text and be at least 1: "#", "#0", "#2x" and a number
    // too large for an int are all refused.
    if (error != std::errc{} || end != number.data() + number.size() || path.nth < 1) return {};
    name = name.substr(0, hash);
  }
  // Catches "PAGE/#2", which passes the slash test but names nothing.
  if (name.empty()) return {};
  path.name = std::string(name);
  return path;
}

FoundControl FindControl(engine::ui::Desktop& desktop, const ControlPath& path) {
  FoundControl found;
  // Asked before GetPage, which records a problem for a page the desktop lacks.
  if (!desktop.HasPage(path.page)) {
    found.error = "no page " + path.page;
    return found;
  }
  found.page = static_cast<PageHost*>(desktop.GetPage(path.page));
  Widget* first = nullptr;
  std::vector<Widget*> shown;
  Walk(found.page->RootWidget(), [&](Widget& w) {
    if (w.Name() != path.name) return;
    if (first == nullptr) first = &w;
    if (ShownAll(w)) shown.push_back(&w);
  });
  // The number counts shown controls alone: of three with one name, the second hidden, "#2" is the
  // third.
  if (path.nth > 0) {
    if (static_cast<int>(shown.size()) >= path.nth) {
      found.widget = shown[static_cast<std::size_t>(path.nth - 1)];
    } else {
      found.error =
          path.page + " shows " + std::to_string(shown.size()) + " controls named " + path.name;
    }
    return found;
  }
  // Without a number a hidden control can be returned when none is shown, so a caller that means
  // to touch it must test ShownAll itself.
  found.widget = !shown.empty() ? shown.front() : first;
  if (found.widget == nullptr) found.error = "no control " + path.page + "/" + path.name;
  return found;
}

std::string NameOf(const Widget& widget) {
  const platform::Page* page = widget.PagePointer();
  return std::string(page != nullptr ? page->Name() : "?") + "/" + std::string(widget.Name());
}

bool ShownAll(const Widget& widget) {
  for (const Widget* w = &widget; w != nullptr; w = w->ParentWidget()) {
    if (!w->Shown()) return false;
  }
  return true;
}

bool EnabledAll(const Widget& widget) {
  for (const Widget* w = &widget; w != nullptr; w = w->ParentWidget()) {
    if (!w->IsInputEnabled()) return false;
  }
  return true;
}

bool PageOpen(engine::ui::Desktop& desktop, const Widget& widget) {
  // Comparing topmost roots makes a control of an embedded page count as open when its host is.
  const Widget* root = &TopOf(widget);
  for (const platform::Layer layer : {platform::Layer::kWindow, platform::Layer::kDialog}) {
    for (platform::Page* open : desktop.OpenPages(layer)) {
      if (&static_cast<PageHost*>(open)->RootWidget() == root) return true;
    }
  }
  return false;
}

ScreenRect RectOf(const Widget& widget) {
  return {widget.ScreenPosition(), widget.ScreenSize()};
}

// The widget's own clip plays no part, as the walk starts at its parent. A row scrolled wholly out
// of its list comes back empty.
ScreenRect ClippedRect(const Widget& widget) {
  ScreenRect rect = RectOf(widget);
  for (const Widget* w = widget.ParentWidget(); w != nullptr; w = w->ParentWidget()) {
    if (Clips(*w)) rect = engine::ui::Intersect(rect, RectOf(*w));
  }
  return rect;
}

ScreenRect VisibleRect(engine::ui::Desktop& desktop, const Widget& widget) {
  return engine::ui::Intersect(ClippedRect(widget), Screen(desktop));
}

double EasingSeconds(const PageHost& page) {
  // A held animation (a ring driven by its relative time) is a gauge, not an opening.
  const auto seconds = [](const Widget& w) {
    const engine::ui::AnimationPlayer& player = w.Player();
    // -1 stands for "not running", because an animation that has just started has a time of 0 and
    // must still count.
    return player.Playing() && !player.Paused() && !w.AnimationLoops() ? player.Time() : -1.0;
  };
  const Widget& root = page.RootWidget();
  double longest = seconds(root);
  for (const auto& child : root.Children()) longest = std::max(longest, seconds(*child));
  return longest;
}

bool Easing(const PageHost& page) {
  return EasingSeconds(page) >= 0;
}

// Each step reads the control's screen position afresh, so an outer list corrects for where the
// inner one has just put it.
void ScrollIntoView(Widget& widget) {
  for (Widget* w = widget.ParentWidget(); w != nullptr; w = w->ParentWidget()) {
    if (w->ScrollLimit() != platform::Vec2{}) ScrollParent(*w, widget);
  }
}

std::string TouchBlocker(engine::ui::Desktop& desktop, Widget& widget, platform::Vec2 at) {
  const std::vector<platform::Page*> dialogs = desktop.OpenPages(platform::Layer::kDialog);
  const std::vector<platform::Page*> windows = desktop.OpenPages(platform::Layer::kWindow);
  // Dialogs lie over windows, and within a layer the page opened last is on top, hence the two
  // reversed walks.
  std::vector<std::pair<PageHost*, bool>> top_first;
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    top_first.emplace_back(static_cast<PageHost*>(*it), true);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    top_first.emplace_back(static_cast<PageHost*>(*it), false);
  const Widget& home = TopOf(widget);
  for (const auto& [open, dialog] : top_first) {
    Widget& root = open->RootWidget();
    if (root.Shown() && root.IsInputEnabled()) {
      const std::vector<engine::ui::WidgetHandle> hits = engine::ui::ControlsAt(root, at.x, at.y);
      const Widget* first = hits.empty() ? nullptr : hits.front().Get();
      if (first != nullptr) {
        // A hit on a part inside the control reaches it too.
        if (Within(*first, widget)) return {};
        // A control without a script takes no touch of its own, so a hit on a control that
        // contains it counts as reaching it.
        if (widget.Script() == nullptr && Within(widget, *first)) return {};
        return "covered by " + NameOf(*first);
      }
    }
    // The control's own page has been reached with nothing hit there: that is a failure for a
    // scripted control and no obstacle for a plain one.
    if (&root == &home) {
      return widget.Script() == nullptr ? std::string{} : "it takes no touch at its centre";
    }
    // A dialog stops the touch even where none of its controls lies, whereas a window lets it
    // through to the page beneath.
    if (dialog) return "covered by the dialog " + std::string(open->Name());
  }
  return "its page is not open";
}

std::vector<Widget*> OpenControls(engine::ui::Desktop& desktop) {
  std::vector<Widget*> out;
  for (const platform::Layer layer : {platform::Layer::kWindow, platform::Layer::kDialog}) {
    for (platform::Page* page : desktop.OpenPages(layer)) {
      Walk(static_cast<PageHost*>(page)->RootWidget(), [&](Widget& w) { out.push_back(&w); });
    }
  }
  return out;
}

}  // namespace apps
