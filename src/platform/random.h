#pragma once
// The one source of chance. Every draw of the game goes through the helpers built on it.

namespace platform {

class Random {
 public:
  virtual ~Random() = default;

  // A uniform draw, 0 <= u < 1.
  virtual double Uniform() = 0;

  // A uniform real from low to high.
  double Range(double low, double high) { return low + (high - low) * Uniform(); }
};

}  // namespace platform
