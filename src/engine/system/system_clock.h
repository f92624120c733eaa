#pragma once
// The machine's clock: local calendar time and a steady scale for frame gaps.

#include "platform/clock.h"

namespace engine {

class SystemClock final : public platform::Clock {
 public:
  platform::TimeRecord Now() const override;
  double SteadySeconds() const override;
};

}  // namespace engine
