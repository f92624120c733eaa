#pragma once
// Where a touch goes. A touch begins on the topmost control under the finger that is shown, takes
// events and whose script consumes it; what no control consumes goes to the page's own handler,
// then to the page below. A dialog blocks every page under it. The moves and the end of a touch
// whose capture a control holds go to that control wherever the finger is.

#include <functional>
#include <vector>

#include "engine/ui/ui_context.h"
#include "platform/control_script.h"

namespace engine::ui {

class PageHost;

struct TouchTarget {
  PageHost* page;
  bool blocks;  // nothing under it gets the touch
};

// Pages top first; `open` tells whether a page is still open, since handlers may close pages.
// 1 when something consumed the touch.
int RouteTouch(UiContext& context, const std::vector<TouchTarget>& pages,
               const std::function<bool(const PageHost*)>& open, platform::TouchKind kind, int id,
               double x, double y);

// The controls of a tree under a point, topmost first, that may take a touch.
std::vector<WidgetHandle> ControlsAt(Widget& root, double x, double y);

}  // namespace engine::ui
