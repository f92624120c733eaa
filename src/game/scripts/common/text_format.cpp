/*
 * Writes numbers in one of two printf formats, chosen by value, and other values by the type they
 * hold.
 */
#include "game/scripts/common/text_format.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string FormatNumber(double number) {
  char text[64];
  // Whole numbers from 1e15 up take the other branch: 1e15 gives "1e+15".
  if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", number);
  } else {
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    std::snprintf(text, sizeof text, "%.15g", number);
  }
  return text;
}

std::string ValueText(const platform::Value& value) {
  if (const double* d = std::get_if<double>(&value)) return FormatNumber(*d);
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

}  // namespace game
