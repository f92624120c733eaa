#pragma once
// A calendar time in local time, as the clock fills it. A record without a year is a time that
// has not been set.

#include <cstdint>
#include <optional>

namespace platform {

struct TimeRecord {
  std::optional<int> year;
  int mon = 0;  // 1 to 12
  int day = 0;  // 1 to 31
  int hour = 0;
  int min = 0;
  int sec = 0;

  bool IsSet() const { return year.has_value(); }
  friend bool operator==(const TimeRecord&, const TimeRecord&) = default;
};

// Days from 1970-01-01 to the given civil date (proleptic Gregorian), for any year.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (m + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Seconds of a set time record on one continuous local scale (no daylight-saving jumps), so that
// differences of two records are the seconds a player lived between them.
constexpr double LocalSeconds(const TimeRecord& t) {
  const std::int64_t days = DaysFromCivil(t.year.value_or(0), t.mon, t.day);
  return static_cast<double>(days * 86400 + t.hour * 3600 + t.min * 60 + t.sec);
}

// Seconds from a to b; negative when b lies before a.
constexpr double SecondsBetween(const TimeRecord& a, const TimeRecord& b) {
  return LocalSeconds(b) - LocalSeconds(a);
}

// True when the date of `now` is later than the date of `then`.
constexpr bool IsLaterDay(const TimeRecord& then, const TimeRecord& now) {
  return DaysFromCivil(now.year.value_or(0), now.mon, now.day) >
         DaysFromCivil(then.year.value_or(0), then.mon, then.day);
}

}  // namespace platform
