/*
 * Decides which script gets a touch. A control that holds the touch comes first. Otherwise the
 * pages are tried in the order given, and within each the hit controls from the top down and then
 * the page's own script, until one returns nonzero or a blocking page ends the search. Scripts may
 * close pages or remove controls as they run, so controls are kept as handles and looked up again
 * before use.
 */
#include "engine/ui/touch_router.h"

#include <cmath>

#include "engine/ui/desktop.h"

namespace engine::ui {

namespace {

using platform::TouchKind;

int ToScript(platform::ControlScript& script, TouchKind kind, int id, double x, double y) {
  switch (kind) {
    case TouchKind::kBegin:
      return script.EventTouchBegin(id, x, y);
    case TouchKind::kMove:
      return script.EventTouchMove(id, x, y);
    case TouchKind::kEnd:
      return script.EventTouchEnd(id, x, y);
  }
  return 0;
}

int ToPage(platform::PageScript& script, TouchKind kind, int id, double x, double y) {
  switch (kind) {
    case TouchKind::kBegin:
      return script.EventTouchBegin(id, x, y);
    case TouchKind::kMove:
      return script.EventTouchMove(id, x, y);
    case TouchKind::kEnd:
      return script.EventTouchEnd(id, x, y);
  }
  return 0;
}

// The screen position is the centre and the edges count as inside: centre 100 and width 40 cover
// 80 to 120.
bool Inside(const Widget& w, double x, double y) {
  const platform::Vec2 at = w.ScreenPosition();
  const platform::Vec2 size = w.ScreenSize();
  return std::abs(x - at.x) <= size.x / 2 && std::abs(y - at.y) <= size.y / 2;
}

// Gathers the scripted controls under the point, topmost first: children before their parent, in
// reverse draw order. A hidden or input-disabled control takes its whole subtree out.
void Collect(Widget& w, double x, double y, std::vector<WidgetHandle>& out) {
  if (!w.Shown() || !w.IsInputEnabled()) return;
  // A control that clips or can scroll hides children beyond its bounds, so they must not be hit
  // there. Children of other controls may be hit outside their parent.
  const bool clips = w.Look().clip || w.ScrollLimit() != platform::Vec2{};
  if (!clips || Inside(w, x, y)) {
    const std::vector<Widget*> order = w.DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) Collect(**it, x, y, out);
  }
  if (w.Script() != nullptr && w.HitTest(x, y)) out.push_back(w.Handle());
}

// The capture holder's turn; -1 when no control holds the touch.
int ToHolder(UiContext& context, TouchKind kind, int id, double x, double y) {
  Widget* holder = context.Holder(id);
  // A begin goes through the normal search even if the id still has a holder.
  if (holder == nullptr || kind == TouchKind::kBegin) return -1;
  // A part without a script (a scroll bar's thumb) captures for the control around it.
  while (holder->Script() == nullptr && holder->ParentWidget() != nullptr)
    holder = holder->ParentWidget();
  // 0 rather than -1: the touch is held, so it is not offered to the pages.
  if (holder->Script() == nullptr) return 0;
  // Both are fetched before the script runs, as `holder` may be gone afterwards. The page gets its
  // turn only if the control is still there.
  const WidgetHandle handle = holder->Handle();
  platform::Page* page = holder->PagePointer();
  int used = ToScript(*holder->Script(), kind, id, x, y);
  if (used == 0 && handle.Get() != nullptr && page != nullptr)
    used = ToPage(page->Script(), kind, id, x, y);
  return used;
}

}  // namespace

std::vector<WidgetHandle> ControlsAt(Widget& root, double x, double y) {
  std::vector<WidgetHandle> out;
  Collect(root, x, y, out);
  return out;
}

int RouteTouch(UiContext& context, const std::vector<TouchTarget>& pages,
               const std::function<bool(const PageHost*)>& open, TouchKind kind, int id, double x,
               double y) {
  int used = ToHolder(context, kind, id, x, y);
  if (used < 0) {
    used = 0;
    for (const TouchTarget& target : pages) {
      if (!open(target.page)) continue;
      Widget& root = target.page->RootWidget();
      if (root.Shown() && root.IsInputEnabled()) {
        for (const WidgetHandle& handle : ControlsAt(root, x, y)) {
          Widget* w = handle.Get();
          if (w == nullptr || w->Script() == nullptr) continue;
          used = ToScript(*w->Script(), kind, id, x, y);
          if (used != 0) break;
        }
        // Asked again because a control's script may have closed the page.
        if (used == 0 && open(target.page)) used = ToPage(target.page->Script(), kind, id, x, y);
      }
      // A blocking page ends the search even when it made no use of the touch, or its root is
      // hidden.
      if (used != 0 || target.blocks) break;
    }
  }
  // Comes after the dispatch, so that the holder can still be found for the end event itself.
  if (kind == TouchKind::kEnd) context.EndTouch(id);
  return used != 0 ? 1 : 0;
}

}  // namespace engine::ui
