#pragma once
// Reading a widget's layout properties: each key has a default that holds where the layout leaves
// it out or gives a value of another kind.

#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace game {

std::string PropertyText(const platform::Tree& properties, std::string_view key,
                         std::string_view fallback);
double PropertyNumber(const platform::Tree& properties, std::string_view key, double fallback);
// A flag may also be written as a number (0 is false) or as the text "true" or "false".
bool PropertyFlag(const platform::Tree& properties, std::string_view key, bool fallback);

// The layout's properties of a control, when it gives any.
inline bool HasLayoutProperties(const platform::Control& control) {
  const platform::Tree& p = control.Properties();
  return p.IsObject() && !p.AsObject().empty();
}

// A colour written as eight hexadecimal digits, red, green, blue and alpha ("ffffffff" is opaque
// white); a text of another form gives opaque white.
platform::Rgba ParseColour(std::string_view text);

// The tint of an enabled or a disabled control.
inline constexpr platform::Rgba kEnabledTint{1, 1, 1, 1};
inline constexpr platform::Rgba kDisabledTint{0.4, 0.4, 0.4, 1};

// Plays a sound file once; an empty name plays nothing.
void PlaySoundFile(platform::AudioService& audio, std::string_view file);

}  // namespace game
