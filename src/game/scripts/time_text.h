#pragma once
// Times as the pages show them. Every part is rounded down; a negative time shows as 0.

#include <string>

namespace game {

// Minutes (at least two digits), seconds and hundredths: 75.5 gives "01:15:50".
std::string TimeToString(double seconds);
// Minutes and seconds: 75.5 gives "1:15".
std::string TimeToStringNoMs(double seconds);
// Hours, minutes and seconds: 3725 gives "1:02:05".
std::string DurationToString(double seconds);

struct Duration {
  long long day = 0;
  int hour = 0;
  int min = 0;
  int sec = 0;
  friend bool operator==(const Duration&, const Duration&) = default;
};
Duration DurationToDHMS(double seconds);

}  // namespace game
