// The monkey: seeded random taps, drags, back keys and waits on whatever is open, watching for a
// cover that never lifts.

#include <algorithm>
#include <map>
#include <set>

#include "apps/drive/control_path.h"
#include "apps/drive/driver.h"
#include "apps/drive/driver_common.h"

namespace apps {
namespace {

using engine::ui::PageHost;
using engine::ui::Widget;
using nlohmann::json;

// A dialog that stays on top this long after the back key and each of its controls were tried
// never closes; a page easing in this long never ends its opening.
constexpr double kCoverSeconds = 20;
constexpr double kEaseSeconds = 10;
constexpr int kLongestWait = 60;       // frames
constexpr double kFarthestDrag = 300;  // screen units

struct Target {
  Widget* widget;
  platform::Vec2 at;
};

// The controls a finger would reach now, in layout order.
std::vector<Target> Reachable(engine::ui::Desktop& ui) {
  std::vector<Target> out;
  for (Widget* w : OpenControls(ui)) {
    if (w->Script() == nullptr || !ShownAll(*w) || !EnabledAll(*w)) continue;
    const engine::ui::ScreenRect rect = VisibleRect(ui, *w);
    if (rect.Empty() || !TouchBlocker(ui, *w, rect.centre).empty()) continue;
    out.push_back({w, rect.centre});
  }
  return out;
}

std::vector<const PageHost*> OpenPagesOf(engine::ui::Desktop& ui) {
  std::vector<const PageHost*> out;
  for (const platform::Layer layer : {platform::Layer::kWindow, platform::Layer::kDialog}) {
    for (platform::Page* page : ui.OpenPages(layer)) out.push_back(static_cast<PageHost*>(page));
  }
  return out;
}

bool Inside(const Widget& widget, const PageHost& page) {
  for (const Widget* w = &widget; w != nullptr; w = w->ParentWidget()) {
    if (w == &page.RootWidget()) return true;
  }
  return false;
}

// The dialog on top, how long it has stood there and what was tried on it.
struct Cover {
  const PageHost* page = nullptr;
  double since = 0;
  bool back_tried = false;
  std::set<const Widget*> tapped;
};

}  // namespace

json Driver::Monkey(int steps) {
  engine::ui::Desktop& ui = host_.Ui();
  std::vector<std::string> seen;
  const auto note_pages = [&] {
    for (const PageHost* page : OpenPagesOf(ui)) {
      const std::string name(page->Name());
      if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
    }
  };
  int step = 0;
  const auto fail = [&](std::string message) {
    json out = Error(std::move(message));
    out["pages"] = seen;
    out["steps"] = step;
    return out;
  };
  double now = 0;
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) Frame();
    now += frames * kFrame;
  };
  Cover cover;
  note_pages();
  if (seen.empty()) return fail("no page is open");
  int exits = 0;
  for (; step < steps; ++step) {
    // The game asking to leave is counted and refused, so that every run plays all its steps;
    // the exit dialog stays open, as it does while the device closes the game.
    if (host_.ExitRequested()) {
      ++exits;
      host_.RefuseExit();
    }
    if (OpenPagesOf(ui).empty()) return fail("no page is open");
    if (Phone().Sheet()) {
      if (Draw(2) == 0) {
        Phone().Accept("monkey");
      } else {
        Phone().Decline();
      }
      run(1);
      continue;
    }
    const std::vector<Target> targets = Reachable(ui);
    const std::uint64_t roll = Draw(100);
    const Widget* tapped = nullptr;
    if (roll < 55 && !targets.empty()) {
      const Target& target = targets[Draw(targets.size())];
      tapped = target.widget;
      Stroke(target.at, {0, 0}, 0);
      now += 2 * kFrame;
    } else if (roll < 70 && !targets.empty()) {
      const Target& target = targets[Draw(targets.size())];
      const auto offset = [&] { return static_cast<double>(Draw(601)) - kFarthestDrag; };
      const platform::Vec2 by{offset(), offset()};
      const int frames = 6 + static_cast<int>(Draw(30));
      Stroke(target.at, by, frames);
      now += (frames + 1) * kFrame;
    } else if (roll < 82) {
      host_.KeyUp(platform::kKeyBack);
      run(1);
      if (cover.page != nullptr) cover.back_tried = true;
    } else {
      run(6 + static_cast<int>(Draw(kLongestWait)));
    }
    note_pages();

    const PageHost* top = ui.DimmingPage();
    if (top != cover.page) {
      cover = Cover{top, now, false, {}};
    } else if (top != nullptr && tapped != nullptr && Inside(*tapped, *top)) {
      cover.tapped.insert(tapped);
    }
    if (top != nullptr && cover.back_tried && now - cover.since > kCoverSeconds) {
      const std::vector<Target> left = Reachable(ui);
      const bool all_tried = std::all_of(left.begin(), left.end(), [&](const Target& t) {
        return !Inside(*t.widget, *top) || cover.tapped.count(t.widget) != 0;
      });
      if (all_tried) return fail("the dialog " + std::string(top->Name()) + " never closes");
    }
    // One run of an opening that does not end; a bubble shown again and again is no opening.
    for (const PageHost* page : OpenPagesOf(ui)) {
      if (EasingSeconds(*page) > kEaseSeconds)
        return fail("the page " + std::string(page->Name()) + " never eases in");
    }
  }
  json out = Ok();
  out["pages"] = seen;
  out["steps"] = step;
  out["exits"] = exits;
  return out;
}

}  // namespace apps
