/*
 * Turns loosely typed layout properties into text, numbers, flags and colours, giving a default
 * where a value is missing or does not fit, and plays optional sounds.
 */
#include "game/ui/controls/properties.h"

#include <cctype>

namespace game {

std::string PropertyText(const platform::Tree& properties, std::string_view key,
                         std::string_view fallback) {
  const platform::Tree* value = properties.Find(key);
  if (value == nullptr || !value->IsString()) return std::string(fallback);
  return value->AsString();
}

double PropertyNumber(const platform::Tree& properties, std::string_view key, double fallback) {
  const platform::Tree* value = properties.Find(key);
  if (value == nullptr || !value->IsNumber()) return fallback;
  return value->AsNumber();
}

// The text forms are case-sensitive: "True" or "1" written as text gives the fallback, while the
// number 1 gives true.
bool PropertyFlag(const platform::Tree& properties, std::string_view key, bool fallback) {
  const platform::Tree* value = properties.Find(key);
  if (value == nullptr) return fallback;
  if (value->IsBool()) return value->AsBool();
  if (value->IsNumber()) return value->AsNumber() != 0;
  if (value->IsString() && value->AsString() == "true") return true;
  if (value->IsString() && value->AsString() == "false") return false;
  return fallback;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // tolower is undefined for a negative char, hence the cast to unsigned char first.
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

}  // namespace

platform::Rgba ParseColour(std::string_view text) {
  constexpr std::size_t kDigits = 8;
  if (text.size() != kDigits) return {};
  double channel[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const int high = HexDigit(text[2 * i]);
    const int low = HexDigit(text[2 * i + 1]);
    // One bad digit rejects the whole colour, so a partly read one is never returned.
    if (high < 0 || low < 0) return {};
    // Two digits make a byte that is scaled to 0..1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is
    // about 0.502.
    channel[i] = (high * 16 + low) / 255.0;
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

void PlaySoundFile(platform::AudioService& audio, std::string_view file) {
  if (!file.empty()) audio.PlayFile(file, 0);
}

}  // namespace game
