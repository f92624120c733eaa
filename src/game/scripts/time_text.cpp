#include "game/scripts/time_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

// Whole units of a time; a negative time (a counter one frame past 0) or no number shows as 0.
long long WholeUnits(double seconds, double units_per_second) {
  if (!(seconds > 0)) return 0;
  // A relative hair above the product, so that 1.15 s shows 15 hundredths although 100 x 1.15 is
  // a little below 115 in binary; it is far below any time a clock can show.
  constexpr double kBinaryError = 1e-12;
  constexpr double kLongest = 9e15;  // keeps the whole number in range
  const double units = seconds * units_per_second * (1 + kBinaryError);
  return static_cast<long long>(std::floor(std::min(units, kLongest)));
}

}  // namespace

std::string TimeToString(double seconds) {
  const long long hundredths = WholeUnits(seconds, 100);
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100);
  return text;
}

std::string TimeToStringNoMs(double seconds) {
  const long long whole = WholeUnits(seconds, 1);
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

std::string DurationToString(double seconds) {
  const long long whole = WholeUnits(seconds, 1);
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

Duration DurationToDHMS(double seconds) {
  const long long whole = WholeUnits(seconds, 1);
  return {.day = whole / 86400,
          .hour = static_cast<int>(whole / 3600 % 24),
          .min = static_cast<int>(whole / 60 % 60),
          .sec = static_cast<int>(whole % 60)};
}

}  // namespace game
