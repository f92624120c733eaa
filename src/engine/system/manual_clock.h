#pragma once
// A clock that moves only when told: for tests and the headless driver.

#include <cmath>
#include <cstdint>

#include "platform/clock.h"

namespace engine {

class ManualClock final : public platform::Clock {
 public:
  // `start` must be set (have a year); the steady scale starts at 0.
  explicit ManualClock(const platform::TimeRecord& start = {2024, 6, 1, 12, 0, 0})
      : local_seconds_(platform::LocalSeconds(start)) {}

  platform::TimeRecord Now() const override { return FromLocalSeconds(std::floor(local_seconds_)); }
  double SteadySeconds() const override { return steady_seconds_; }

  // Sets the wall clock, as a player changing the device's time would; the steady scale stays.
  void Set(const platform::TimeRecord& now) { local_seconds_ = platform::LocalSeconds(now); }

  // Turns the wall clock on (back when negative), as a player changing the device's time would.
  void TurnWallClock(double seconds) { local_seconds_ += seconds; }

  // Lets `seconds` pass on both scales. Fractions add up, so sixty steps of 1/60 s make a
  // second. A negative value turns only the wall clock back, since the steady one never goes back.
  void Advance(double seconds) {
    local_seconds_ += seconds;
    if (seconds > 0) steady_seconds_ += seconds;
  }

 private:
  static platform::TimeRecord FromLocalSeconds(double whole_seconds) {
    const auto total = static_cast<std::int64_t>(whole_seconds);
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    if (rest < 0) {
      rest += 86400;
      days -= 1;
    }
    // The inverse of platform::DaysFromCivil.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int mon = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yoe + era * 400 + (mon <= 2 ? 1 : 0);

    platform::TimeRecord record;
    record.year = static_cast<int>(year);
    record.mon = mon;
    record.day = day;
    record.hour = static_cast<int>(rest / 3600);
    record.min = static_cast<int>(rest / 60 % 60);
    record.sec = static_cast<int>(rest % 60);
    return record;
  }

  double local_seconds_;  // on the continuous scale of platform::LocalSeconds
  double steady_seconds_ = 0;
};

}  // namespace engine
