#pragma once
// The look's tokens, read from one theme file: colours, gradients, the skins that panels and
// buttons are drawn with, the type styles of text, spacing, and styles (named sets of layout
// attributes that controls take as defaults).

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace engine::ui {

struct Gradient {
  platform::Rgba top, bottom;
  bool radial = false;  // from the centre (top) to the edge (bottom)
};

// A rounded panel: fill, edge, corner radius and shadow, all in client units, and the lip under
// a button that it sinks into when pressed.
struct Skin {
  Gradient fill;
  platform::Rgba edge{1, 1, 1, 0};
  double edge_width = 0;
  double radius = 0;
  double shadow = 0;  // blur reach of the soft shadow
  double lip = 0;
  platform::Rgba lip_colour{0, 0, 0, 0};
};

struct TextStyle {
  std::string font = "Inter";
  double size = 20;
  platform::Rgba colour;
  int align = 0;  // -1 left, 0 centre, 1 right
};

// A picture by name: an SVG file under the assets, or an emoji glyph.
struct Symbol {
  std::string source;
  bool glyph = false;
};

struct Theme {
  std::map<std::string, platform::Rgba, std::less<>> colours;
  std::map<std::string, Gradient, std::less<>> gradients;
  std::map<std::string, Skin, std::less<>> skins;
  std::map<std::string, TextStyle, std::less<>> text_styles;
  std::map<std::string, double, std::less<>> spaces;
  // Layout attributes by style name.
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> styles;
  // Image symbols: the file or emoji glyph of each name.
  std::map<std::string, Symbol, std::less<>> symbols;
};

// "#rrggbb" or "#rrggbbaa".
std::optional<platform::Rgba> ParseHexColour(std::string_view text);

}  // namespace engine::ui
