// The commands that look at controls and touch them as a finger would.

#include <algorithm>
#include <cmath>

#include "apps/drive/control_path.h"
#include "apps/drive/driver.h"
#include "apps/drive/driver_common.h"

namespace apps {
namespace {

using nlohmann::json;

// Carries either the widget or a finished error answer. Callers test the widget and, when it is
// null, return the error as it is.
struct Resolved {
  engine::ui::Widget* widget = nullptr;
  json error;
};

// Can fail at two steps with different messages: the text is no control path, or the path is well
// formed but finds no control. On success the error is JSON null.
Resolved Resolve(engine::ui::Desktop& desktop, const std::string& text) {
  const std::optional<ControlPath> path = ParseControlPath(text);
  if (!path) return {nullptr, Error("a control is PAGE/NAME or PAGE/NAME#N, not " + text)};
  const FoundControl found = FindControl(desktop, *path);
  if (found.widget == nullptr) return {nullptr, Error(found.error)};
  return {found.widget, nullptr};
}

// Why a finger cannot reach the control, or nothing.
std::optional<std::string> Unreachable(engine::ui::Desktop& desktop,
                                       const engine::ui::Widget& widget) {
  // Goes from the widest cause to the narrowest, so the first message is the useful one: a control
  // on a closed page is reported as that and not as hidden. The last two tests differ in what cuts
  // the control off, its surroundings or the screen's edge.
  if (!PageOpen(desktop, widget)) return "the page of " + NameOf(widget) + " is not open";
  if (!ShownAll(widget)) return NameOf(widget) + " is hidden";
  if (ClippedRect(widget).Empty()) return NameOf(widget) + " is scrolled or clipped out of view";
  if (VisibleRect(desktop, widget).Empty()) return NameOf(widget) + " is off the screen";
  return std::nullopt;
}

}  // namespace

// Just reads, and runs no frame. A hidden control or one on a closed page is answered too, with
// "visible" false. Being scrolled or clipped away does not change "visible"; Tap and Drag test for
// that.
json Driver::Get(const std::string& control) {
  const Resolved found = Resolve(host_.Ui(), control);
  if (found.widget == nullptr) return found.error;
  const engine::ui::Widget& w = *found.widget;
  json out = Ok();
  out["visible"] = PageOpen(host_.Ui(), w) && ShownAll(w);
  out["enabled"] = EnabledAll(w);
  const std::string text = w.Text();
  std::string symbol(w.Symbol());
  // The symbol falls back to the text id, so a script can check a label without depending on the
  // language.
  if (symbol.empty()) symbol = w.TextId();
  out["symbol"] = symbol;
  out["text"] = text;
  const engine::ui::ScreenRect rect = RectOf(w);
  // Left, bottom, width and height, in that order, with y upward like the points that Tap and Drag
  // take.
  out["rect"] = {rect.Left(), rect.Bottom(), rect.size.x, rect.size.y};
  return out;
}

// The sheet, page, shown and enabled tests stand before the scrolling, so a tap refused by them
// moves nothing on the page. Reach is tested after it, because scrolling may bring a clipped
// control into view.
json Driver::Tap(const std::string& control) {
  const Resolved found = Resolve(host_.Ui(), control);
  if (found.widget == nullptr) return found.error;
  engine::ui::Widget& w = *found.widget;
  if (Phone().Sheet()) return Error(NameOf(w) + " is covered by the device's sheet");
  if (!PageOpen(host_.Ui(), w)) return Error("the page of " + NameOf(w) + " is not open");
  if (!ShownAll(w)) return Error(NameOf(w) + " is hidden");
  if (!EnabledAll(w)) return Error(NameOf(w) + " is disabled");
  ScrollIntoView(w);
  if (const auto why = Unreachable(host_.Ui(), w)) return Error(*why);
  // The centre of the part that is on the screen, not of the whole control, so one that is half
  // cut off is touched where it can be seen. The blocker test then asks about this same point.
  const platform::Vec2 at = VisibleRect(host_.Ui(), w).centre;
  if (const std::string blocker = TouchBlocker(host_.Ui(), w, at); !blocker.empty())
    return Error(NameOf(w) + " is " + blocker);
  Stroke(at, {0, 0}, 0);
  return Ok();
}

// Unlike Tap, this neither scrolls the control into view nor asks whether it is enabled or covered
// by another one.
json Driver::Drag(const std::string& control, double dx, double dy, double seconds) {
  const Resolved found = Resolve(host_.Ui(), control);
  if (found.widget == nullptr) return found.error;
  const engine::ui::Widget& w = *found.widget;
  if (Phone().Sheet()) return Error(NameOf(w) + " is covered by the device's sheet");
  if (const auto why = Unreachable(host_.Ui(), w)) return Error(*why);
  // At least one frame, so the stroke sends a move even when the time rounds to nothing; with 0
  // frames Stroke would treat it as a tap.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
  Stroke(VisibleRect(host_.Ui(), w).centre, {dx, dy}, frames);
  return Ok();
}

json Driver::TapAt(platform::Vec2 at) {
  return DragAt(at, 0, 0, 0);
}

json Driver::DragAt(platform::Vec2 at, double dx, double dy, double seconds) {
  if (Phone().Sheet()) return Error("the screen is covered by the device's sheet");
  const platform::Vec2 screen = host_.Ui().ScreenSize();
  // Points on the edge itself pass. The start alone is tested, so a drag may end beyond the
  // screen.
  if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y)
    return Error("the point is off the screen");
  // Zero seconds gives 0 frames, which is how TapAt asks for a tap. A given distance still counts
  // then: the finger lifts at the far end with no move in between.
  const int frames = seconds > 0 ? std::max(1, static_cast<int>(std::lround(seconds / kFrame))) : 0;
  Stroke(at, {dx, dy}, frames);
  return Ok();
}

json Driver::Key(int code) {
  json out = Ok();
  // Just the back key is caught by an open sheet; any other code goes to the game even while a
  // sheet is up.
  if (code == platform::kKeyBack && Phone().Sheet()) {
    // The back key closes the device's sheet before the game hears it.
    Phone().Decline();
    out["taken"] = true;
  } else {
    out["taken"] = host_.KeyUp(code) != 0;
  }
  Frame();
  return out;
}

// Each move comes after its frame, and the last one lands exactly on the end point. With 3 frames
// and by.x = 30 the moves are at +10, +20 and +30, and the lift follows at +30 with no frame
// between. The caller checks that the point can be touched.
void Driver::Stroke(platform::Vec2 from, platform::Vec2 by, int frames) {
  engine::ui::Desktop& ui = host_.Ui();
  ui.Touch(platform::TouchKind::kBegin, kDriverTouch, from.x, from.y);
  // A finger lifts as it arrives, so a drag ends with the speed it had; a tap rests one frame.
  for (int i = 1; i <= frames; ++i) {
    Frame();
    const double f = static_cast<double>(i) / frames;
    ui.Touch(platform::TouchKind::kMove, kDriverTouch, from.x + by.x * f, from.y + by.y * f);
  }
  // Without this frame a tap would begin and end before the game had run at all with the finger
  // down.
  if (frames == 0) Frame();
  ui.Touch(platform::TouchKind::kEnd, kDriverTouch, from.x + by.x, from.y + by.y);
  // Lets the game act on the lift before the command answers.
  Frame();
}

}  // namespace apps
