/*
 * Reads the system's wall clock as local calendar fields, and its monotonic clock as seconds.
 */
#include "engine/system/system_clock.h"

#include <chrono>
#include <ctime>

namespace engine {

platform::TimeRecord SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  platform::TimeRecord record;
  // tm counts years from 1900 and months from 0: 124 and 5 mean June 2024.
  record.year = local.tm_year + 1900;
  record.mon = local.tm_mon + 1;
  record.day = local.tm_mday;
  record.hour = local.tm_hour;
  record.min = local.tm_min;
  record.sec = local.tm_sec;
  return record;
}

double SystemClock::SteadySeconds() const {
  using Seconds = std::chrono::duration<double>;
  // The epoch is arbitrary, so only differences between readings mean anything.
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace engine
