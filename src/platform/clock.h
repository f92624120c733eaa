#pragma once
// Wall-clock time. Long periods (VIP, rentals, gift windows, a new day) are measured with it;
// everything shorter is a sum of frame times.

#include "platform/time_record.h"

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;

  // The current local time, every field set.
  virtual TimeRecord Now() const = 0;

  // Seconds on a steady scale, for gaps between frames; never goes back.
  virtual double SteadySeconds() const = 0;

  // Seconds elapsed since a set time record; negative when it lies in the future.
  double SecondsSince(const TimeRecord& then) const { return SecondsBetween(then, Now()); }

  // True when today's date is later than the date of a set time record.
  bool IsNewDay(const TimeRecord& then) const { return IsLaterDay(then, Now()); }
};

}  // namespace platform
