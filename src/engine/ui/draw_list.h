#pragma once
// What the renderer draws of the UI in one frame: plain data, back to front, in screen units with
// y upward. Every item carries the rectangle it is clipped to.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/theme.h"
#include "platform/ui.h"

namespace engine::ui {

// An axis-aligned rectangle by its centre and size.
struct ScreenRect {
  platform::Vec2 centre;
  platform::Vec2 size;
  double Left() const { return centre.x - size.x / 2; }
  double Right() const { return centre.x + size.x / 2; }
  double Bottom() const { return centre.y - size.y / 2; }
  double Top() const { return centre.y + size.y / 2; }
  bool Empty() const { return size.x <= 0 || size.y <= 0; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);

// A flat colour over a rectangle: the dimming under a dialog.
struct FillDraw {
  ScreenRect rect;
  platform::Rgba colour;
};

// A rounded panel or button from a theme skin, its lengths in screen units.
struct PanelDraw {
  ScreenRect rect;
  double rotation = 0;  // degrees about the height axis
  Skin skin;
  platform::Rgba tint;
  double alpha = 1;
};

// A picture: an SVG file under the assets, or an emoji glyph when `glyph` is set.
struct ImageDraw {
  ScreenRect rect;
  double rotation = 0;
  std::string symbol;
  std::string source;
  bool glyph = false;
  platform::Rgba tint;
  double alpha = 1;
  // The share of its size that running animations give it: it is rasterised at its settled
  // size, once, and drawn scaled while they run.
  double animated = 1;
};

struct TextDraw {
  ScreenRect box;
  std::string text;
  // Plain text is drawn as it stands and shortened to fit; other text may carry markup.
  bool plain = false;
  std::string font;
  double size = 20;  // screen units
  platform::Rgba colour;
  platform::FontOutline outline;  // width in screen units
  std::optional<platform::FontGradient> gradient;
  int align = 0;  // -1 left, 0 centre, 1 right
  double alpha = 1;
  double animated = 1;  // as for a picture: box, size and outline are this share of those at rest
};

struct DrawItem {
  std::variant<FillDraw, PanelDraw, ImageDraw, TextDraw> what;
  ScreenRect clip;
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine::ui
