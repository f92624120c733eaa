#pragma once

#include <string_view>

#include "platform/value.h"

namespace platform {

class Analytics {
 public:
  virtual ~Analytics() = default;
  // One named event; an absent value sends the event without one.
  virtual void Event(std::string_view name, const Value& value) = 0;
};

}  // namespace platform
