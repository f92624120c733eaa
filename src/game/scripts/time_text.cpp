#include "game/scripts/time_text.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

long long Floor(double x) { return static_cast<long long>(std::floor(x)); }

}  // namespace

std::string TimeToString(double seconds) {
  const long long minutes = Floor(seconds / 60);
  const double rest = seconds - 60.0 * static_cast<double>(minutes);
  const long long whole = Floor(rest);
  // A hair of tolerance so that 9.05 shows 05 hundredths, not 04.
  const long long hundredths = Floor(100 * (rest - static_cast<double>(whole)) + 1e-6);
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", minutes, whole, hundredths);
  return text;
}

std::string TimeToStringNoMs(double seconds) {
  const long long minutes = Floor(seconds / 60);
  const long long rest = Floor(seconds - 60.0 * static_cast<double>(minutes));
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
  return text;
}

std::string DurationToString(double seconds) {
  const long long hours = Floor(seconds / 3600);
  const long long minutes = Floor((seconds - 3600.0 * static_cast<double>(hours)) / 60);
  const long long rest =
      Floor(seconds - 3600.0 * static_cast<double>(hours) - 60.0 * static_cast<double>(minutes));
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
  return text;
}

Duration DurationToDHMS(double seconds) {
  Duration d;
  d.day = Floor(seconds / 86400);
  double rest = seconds - 86400.0 * static_cast<double>(d.day);
  d.hour = static_cast<int>(Floor(rest / 3600));
  rest -= 3600.0 * d.hour;
  d.min = static_cast<int>(Floor(rest / 60));
  d.sec = static_cast<int>(Floor(rest - 60.0 * d.min));
  return d;
}

}  // namespace game
