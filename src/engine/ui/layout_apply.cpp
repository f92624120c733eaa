/*
 * Turns the resolved attributes of one layout element into calls on its widget. The `prop`
 * children and a running id go in first. A pass over the attribute map, in key order, then sets
 * what stands alone, while anchor, position and depth are only gathered and are applied after the
 * loop, because they share the same point. A bad value is reported with its file and line and the
 * loop goes on, so one mistake does not cost the element its other attributes.
 */
#include <algorithm>
#include <array>

#include "engine/ui/desktop.h"
#include "engine/ui/layout_loader.h"

namespace engine::ui {

namespace {

// Must hold every key that the chain in Apply handles, since a key not listed here is skipped
// before it gets there. `name`, `script` and `style` are listed only to pass as known: Build and
// Resolve are what use them.
constexpr std::array<std::string_view, 19> kAttributes = {
    "name",    "script", "style", "size", "at",    "anchor", "skin", "type",  "text", "symbol",
    "visible", "input",  "alpha", "hit",  "depth", "clip",   "id",   "plain", "tint"};

struct Anchor {
  std::string_view name;
  platform::Vec2 at;
};
// x runs from -1 at the left to 1 at the right, y from -1 at the bottom to 1 at the top.
constexpr std::array<Anchor, 9> kAnchors = {{{"centre", {0, 0}},
                                             {"top", {0, 1}},
                                             {"bottom", {0, -1}},
                                             {"left", {-1, 0}},
                                             {"right", {1, 0}},
                                             {"top_left", {-1, 1}},
                                             {"top_right", {1, 1}},
                                             {"bottom_left", {-1, -1}},
                                             {"bottom_right", {1, -1}}}};

}  // namespace

void LayoutLoader::Apply(const XmlFile& file, const pugi::xml_node& node,
                         const Attributes& attributes, Widget& widget, bool strict) {
  const auto pair = [&](const std::string& key, const std::string& value) {
    auto v = ParsePair(value);
    if (!v) Problem(file, node, key + " is no pair of numbers: " + value);
    return v;
  };
  platform::Tree properties = platform::Tree::Object{};
  for (const pugi::xml_node& prop : node.children("prop")) {
    for (const pugi::xml_attribute& a : prop.attributes())
      properties[a.name()] = ParseProperty(a.value());
  }
  widget.SetProperties(std::move(properties));
  // Numbers follow document order, a parent before its children, since Build applies an element
  // before it builds what is inside. An `id` attribute replaces the number later, but the counter
  // has moved on all the same.
  widget.SetLayoutId(next_id_++);

  std::optional<platform::Vec2> anchor, at;
  std::optional<double> depth;
  for (const auto& [key, value] : attributes) {
    // A key that came only from a style is not on the node itself, so it is passed over without a
    // report even when `strict` is set.
    if (std::find(kAttributes.begin(), kAttributes.end(), key) == kAttributes.end()) {
      // A component takes any attribute as a parameter.
      if (strict && node.attribute(key.c_str())) Problem(file, node, "unknown attribute " + key);
      continue;
    }
    if (key == "size") {
      if (auto v = pair(key, value)) widget.SetClientSize(*v);
    } else if (key == "at") {
      at = pair(key, value);
    } else if (key == "hit") {
      if (auto v = pair(key, value)) widget.SetHitSize(*v);
    } else if (key == "anchor") {
      const auto it = std::find_if(kAnchors.begin(), kAnchors.end(),
                                   [&name = value](const Anchor& a) { return a.name == name; });
      if (it == kAnchors.end())
        Problem(file, node, "anchor " + value);
      else
        anchor = it->at;
    } else if (key == "skin") {
      if (theme_.skins.count(value) == 0)
        Problem(file, node, "skin " + value);
      else
        widget.Look().skin = value;
    } else if (key == "type") {
      const auto it = theme_.text_styles.find(value);
      if (it == theme_.text_styles.end()) {
        Problem(file, node, "type " + value);
        continue;
      }
      widget.Look().text_style = value;
      widget.Look().font = it->second.font;
      widget.Look().align = it->second.align;
      widget.SetFontSize(it->second.size);
      widget.SetTextColour(it->second.colour);
    } else if (key == "text") {
      if (!value.empty()) widget.SetTextId(value);
    } else if (key == "plain") {
      widget.SetText(value);
    } else if (key == "symbol") {
      if (theme_.symbols.count(value) == 0)
        Problem(file, node, "symbol " + value);
      else
        widget.SetSymbol(value);
    } else if (key == "tint") {
      if (auto c = ParseColour(theme_, value))
        widget.SetTint(*c);
      else
        Problem(file, node, "colour " + value);
    } else if (key == "visible") {
      // Only the exact word false hides, so an empty value, as a placeholder without a fallback
      // leaves, still shows. `clip` works the other way round and needs the exact word true.
      widget.SetVisible(value != "false");
    } else if (key == "input") {
      widget.SetInputEnabled(value != "false");
    } else if (key == "clip") {
      widget.Look().clip = value == "true";
    } else if (key == "alpha" || key == "depth" || key == "id") {
      const auto number = ParseNumber(value);
      if (!number) {
        Problem(file, node, key + " is no number: " + value);
      } else if (key == "alpha") {
        widget.SetAlpha(*number);
      } else if (key == "depth") {
        depth = *number;
      } else {
        widget.SetLayoutId(static_cast<int>(*number));
      }
    }
  }
  const platform::Vec2 place = at.value_or(platform::Vec2{});
  // With at="10 20" and depth="5" the point is {10, 5, 20}: the depth goes in the middle and the
  // layout's y becomes the last coordinate.
  if (depth) widget.Set3D({place.x, *depth, place.y}, 0, 1);
  // Beside an anchor, `at` is the offset handed over with it, zero when absent.
  if (anchor)
    widget.SetAnchor(*anchor, place);
  else if (at)
    widget.SetClientPosition(place);
}

}  // namespace engine::ui
