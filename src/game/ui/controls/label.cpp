/*
 * Gives labels their font look and, for two of the three scripts, also a text id or a font size,
 * all from layout properties. The properties are read into members at construction and read again
 * in Init when the layout has some. Nothing reaches the control until EventActive, which applies
 * the stored values. The look is shared through FontLook, whose keys start with an underscore for
 * two of the scripts and have no prefix for Static.
 */
#include "game/ui/controls/label.h"

#include <array>
#include <cmath>
#include <string_view>

#include "game/ui/controls/properties.h"

namespace game {

namespace {

// The channels a localised label can name.
constexpr std::array<std::string_view, 7> kLabelChannels = {
    "wp8", "ios", "googleplay", "amazon", "android_tolvask", "android_mm", "android_jidi"};

struct TypesetDefault {
  std::string_view language;
  double size;  // font size at every layout size
};
// One size per language stands in for every layout size, so without properties both "en_1280_720"
// and "en_480_320" give 30.
constexpr std::array<TypesetDefault, 2> kTypesetDefaults = {{{"chs", 24}, {"en", 30}}};
constexpr std::array<std::string_view, 4> kLayoutSizes = {"1280_720", "1024_768", "800_480",
                                                          "480_320"};

}  // namespace

// Starts from a fresh FontLook, so a key that is left out gets the struct's default and not the
// value of an earlier read.
FontLook FontLook::Read(const platform::Tree& properties, const std::string& prefix) {
  FontLook look;
  look.outline = PropertyNumber(properties, prefix + "outline", look.outline);
  look.top = PropertyText(properties, prefix + "topcolor", look.top);
  look.bottom = PropertyText(properties, prefix + "bottomcolor", look.bottom);
  return look;
}

// The colours stay text until they are parsed here; the outline is opaque black whatever the
// gradient.
void FontLook::ApplyTo(platform::Control& control) const {
  control.SetFontOutline({outline, platform::Rgba{0, 0, 0, 1}});
  control.SetFontGradient({ParseColour(top), ParseColour(bottom)});
}

void Static::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) m_look = FontLook::Read(control.Properties(), "");
}

int Static::EventInit(platform::Control& control) {
  m_object = &control;
  return 1;
}

int Static::EventActive(platform::Control& control) {
  m_object = &control;
  m_look.ApplyTo(control);
  return 1;
}

void Static::OnPropertyChange() {
  // The control is unknown until Init or one of the events has stored it.
  if (m_object != nullptr) m_look.ApplyTo(*m_object);
}

LocalizedString::LocalizedString(WidgetServices services, const platform::Tree& properties)
    : services_(services) {
  Configure(properties);
}

void LocalizedString::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

void LocalizedString::Configure(const platform::Tree& properties) {
  m_look = FontLook::Read(properties, "_");
  // emplace keeps an entry that exists, so without this clear a second Configure would leave the
  // old texts in place.
  m_textByChannel.clear();
  for (std::string_view channel : kLabelChannels) {
    m_textByChannel.emplace(channel, PropertyText(properties, channel, ""));
  }
}

int LocalizedString::EventInit(platform::Control& control) {
  m_object = &control;
  return 1;
}

int LocalizedString::EventActive(platform::Control& control) {
  m_object = &control;
  // Configure makes an entry for every listed channel, so only a channel outside the list leaves
  // the control's text id as it was.
  auto text = m_textByChannel.find(services_.ui.Channel());
  if (text != m_textByChannel.end()) control.SetTextId(text->second);
  m_look.ApplyTo(control);
  return 1;
}

void LocalizedString::OnPropertyChange() {
  if (m_object != nullptr) m_look.ApplyTo(*m_object);
}

TypesetStatic::TypesetStatic(WidgetServices services, const platform::Tree& properties)
    : services_(services) {
  Configure(properties);
}

void TypesetStatic::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

void TypesetStatic::Configure(const platform::Tree& properties) {
  m_look = FontLook::Read(properties, "_");
  m_sizes.clear();
  for (const TypesetDefault& language : kTypesetDefaults) {
    for (std::string_view size : kLayoutSizes) {
      const std::string key = std::string(language.language) + "_" + std::string(size);
      m_sizes.emplace(key, PropertyNumber(properties, key, language.size));
    }
  }
  if (!properties.IsObject()) return;
  // Adds numeric properties for languages or sizes outside the two tables, such as "fr_800_480".
  // Keys filled above are kept, since emplace does not overwrite.
  for (const auto& [key, value] : properties.AsObject()) {
    if (value.IsNumber()) m_sizes.emplace(key, value.AsNumber());
  }
}

int TypesetStatic::EventInit(platform::Control& control) {
  m_object = &control;
  return 1;
}

int TypesetStatic::EventActive(platform::Control& control) {
  m_object = &control;
  m_look.ApplyTo(control);
  const platform::Vec2 layout = services_.ui.LayoutSize();
  // Rounding gives the whole numbers the keys are written with: a layout of 799.6 by 480 in "en"
  // looks up "en_800_480".
  const std::string key = services_.ui.Language() + "_" +
                          std::to_string(static_cast<long>(std::lround(layout.x))) + "_" +
                          std::to_string(static_cast<long>(std::lround(layout.y)));
  auto size = m_sizes.find(key);
  if (size != m_sizes.end()) control.SetFontSize(size->second);
  return 1;
}

}  // namespace game
