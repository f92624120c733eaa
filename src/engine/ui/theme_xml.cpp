/*
 * Fills the theme and the animation library from their XML files, one entry per element. Reader
 * fetches the attributes and notes bad ones with their line, so the loops can simply fall back to
 * a default and go on. Theme entries are resolved against the theme as filled so far, which makes
 * their order in the file matter: a colour must stand before the gradient or skin that names it.
 * Animations take their tints from the same theme and so need it read beforehand.
 */
#include "engine/ui/theme_xml.h"

namespace engine::ui {

namespace {

// Holds references only, so the file, theme and problem list must outlive it. As `theme_` is the
// very theme that ReadTheme is filling, lookups see the entries added so far.
class Reader {
 public:
  Reader(const XmlFile& file, const Theme& theme, std::vector<std::string>& problems)
      : file_(file), theme_(theme), problems_(problems) {}

  void Bad(const pugi::xml_node& node, const std::string& what) {
    problems_.push_back(file_.Where(node) + ": " + what);
  }
  // A missing attribute gives nullopt silently, an unreadable one gives nullopt and a problem.
  // Callers apply their default in both cases.
  std::optional<platform::Rgba> Colour(const pugi::xml_node& node, const char* key) {
    const pugi::xml_attribute a = node.attribute(key);
    if (!a) return std::nullopt;
    auto colour = ParseColour(theme_, a.value());
    if (!colour) Bad(node, std::string("no colour ") + a.value());
    return colour;
  }
  std::optional<double> Number(const pugi::xml_node& node, const char* key) {
    const pugi::xml_attribute a = node.attribute(key);
    if (!a) return std::nullopt;
    auto number = ParseNumber(a.value());
    if (!number) Bad(node, std::string("no number ") + a.value());
    return number;
  }

 private:
  const XmlFile& file_;
  const Theme& theme_;
  std::vector<std::string>& problems_;
};

// Centre is the fallback for a missing or unknown word, without a report.
int Align(std::string_view text) {
  if (text == "left") return -1;
  if (text == "right") return 1;
  return 0;
}

// A gradient wins over a colour of the same name. A plain colour becomes a gradient with equal
// ends, so a skin holds a gradient either way.
Gradient Fill(const Theme& theme, std::string_view name, Reader& read, const pugi::xml_node& node) {
  const auto it = theme.gradients.find(name);
  if (it != theme.gradients.end()) return it->second;
  if (auto solid = ParseColour(theme, name)) return {*solid, *solid, false};
  read.Bad(node, "no fill " + std::string(name));
  return {};
}

}  // namespace

void ReadTheme(const XmlFile& file, Theme& theme, std::vector<std::string>& problems) {
  Reader read(file, theme, problems);
  for (const pugi::xml_node& node : file.Document().child("theme").children()) {
    const std::string kind = node.name();
    const std::string name = node.attribute("name").value();
    if (kind == "colour") {
      // An unreadable colour stores nothing, so an earlier token of that name survives.
      if (auto c = read.Colour(node, "value")) theme.colours[name] = *c;
    } else if (kind == "gradient") {
      theme.gradients[name] = {read.Colour(node, "top").value_or(platform::Rgba{}),
                               read.Colour(node, "bottom").value_or(platform::Rgba{}),
                               node.attribute("radial").as_bool()};
    } else if (kind == "skin") {
      Skin skin;
      skin.fill = Fill(theme, node.attribute("fill").value(), read, node);
      // `edge` and `lip_colour` fall back to the defaults of Skin, both with alpha 0.
      skin.edge = read.Colour(node, "edge").value_or(skin.edge);
      skin.edge_width = read.Number(node, "edge_width").value_or(0);
      skin.radius = read.Number(node, "radius").value_or(0);
      skin.shadow = read.Number(node, "shadow").value_or(0);
      skin.lip = read.Number(node, "lip").value_or(0);
      skin.lip_colour = read.Colour(node, "lip_colour").value_or(skin.lip_colour);
      theme.skins[name] = skin;
    } else if (kind == "type") {
      TextStyle type;
      type.font = node.attribute("font").as_string("Inter");
      type.size = read.Number(node, "size").value_or(type.size);
      type.colour = read.Colour(node, "colour").value_or(type.colour);
      type.align = Align(node.attribute("align").value());
      theme.text_styles[name] = type;
    } else if (kind == "space") {
      theme.spaces[name] = read.Number(node, "value").value_or(0);
    } else if (kind == "style") {
      // Unlike the other kinds, a repeated style is merged: the second entry adds its attributes
      // to the first and overwrites those they share.
      auto& style = theme.styles[name];
      for (const pugi::xml_attribute& a : node.attributes()) {
        // `name` is the style's key. Kept as an attribute, it would pass on to the controls that
        // use the style and rename them.
        if (std::string_view(a.name()) != "name") style[a.name()] = a.value();
      }
    } else if (kind == "symbol") {
      const pugi::xml_attribute art = node.attribute("file");
      // `file` decides: when it is present, `glyph` is not looked at.
      theme.symbols[name] =
          art ? Symbol{art.value(), false} : Symbol{node.attribute("glyph").value(), true};
    } else {
      read.Bad(node, "unknown theme entry " + kind);
    }
  }
}

void ReadAnimations(const XmlFile& file, const Theme& theme, AnimationLibrary& animations,
                    std::vector<std::string>& problems) {
  Reader read(file, theme, problems);
  for (const pugi::xml_node& node : file.Document().child("animations").children("animation")) {
    AnimationClip clip{node.attribute("name").value(), {}};
    for (const pugi::xml_node& key : node.children("key")) {
      KeyFrame frame;
      // A key without a time counts as time 0, so after a key at 0.3 it is reported as out of
      // order.
      frame.time = read.Number(key, "time").value_or(0);
      frame.name = key.attribute("name").value();
      frame.ease_out = std::string_view(key.attribute("ease").value()) == "out";
      if (const pugi::xml_attribute at = key.attribute("offset")) {
        frame.offset = ParsePair(at.value());
        if (!frame.offset) read.Bad(key, std::string("no offset ") + at.value());
      }
      // An absent scale, alpha or tint is handed on as nullopt, which is not the same as a value
      // of 0.
      frame.scale = read.Number(key, "scale");
      frame.alpha = read.Number(key, "alpha");
      frame.tint = read.Colour(key, "tint");
      if (const pugi::xml_attribute v = key.attribute("visible")) frame.visible = v.as_bool();
      // Equal times are accepted, and only a step back is reported. The frame is still added, in
      // file order.
      if (!clip.frames.empty() && frame.time < clip.frames.back().time)
        read.Bad(key, "key frames out of time order");
      clip.frames.push_back(frame);
    }
    // The index is read from `clip.name` before the move takes the clip's contents. A repeated
    // name replaces the earlier animation.
    animations[clip.name] = std::move(clip);
  }
}

}  // namespace engine::ui
