/*
 * Turns a buffer with an overhang into a loop, adds a room to it and judges the join. Folding
 * comes before the reverb, which takes its input to be exactly one period. The seam check compares
 * the step and bend at the join with those found inside the loop itself, so a bright, busy loop is
 * allowed a rougher join than a soft one.
 */
#include "synth/loop.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {
namespace {

constexpr double kSmoothShare = 0.999;
constexpr double kSilentStep = 1e-4;  // below this a step is inaudible at full scale 1

// The value below which `share` of the numbers lie.
double Quantile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  // Rounds down to an index: for 44100 values and a share of 0.999 it is 44054, which leaves 45
  // places above it.
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

class Comb {
 public:
  Comb(std::size_t delay, double feedback) : line_(delay), feedback_(feedback) {}
  double Run(double x) {
    // Reads the oldest sample before overwriting it, so the delay is the whole length of the line,
    // which must not be empty. Feedback below 1 makes the echoes die away.
    const double y = line_[at_];
    low_ += 0.3 * (y - low_);  // the walls soak up the highs first
    line_[at_] = static_cast<float>(x + feedback_ * low_);
    at_ = (at_ + 1) % line_.size();
    return y;
  }

 private:
  Samples line_;
  double feedback_;
  double low_ = 0;
  std::size_t at_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t delay) : line_(delay) {}
  double Run(double x) {
    const double held = line_[at_];
    // Feeding the same gain forward and back smears the echoes in time but leaves the level of
    // every frequency alone.
    const double y = held - kGain * x;
    line_[at_] = static_cast<float>(x + kGain * y);
    at_ = (at_ + 1) % line_.size();
    return y;
  }

 private:
  static constexpr double kGain = 0.5;
  Samples line_;
  std::size_t at_ = 0;
};

}  // namespace

void FoldLoop(Samples& samples, std::size_t period) {
  if (samples.size() < period) samples.resize(period);
  // With a period of 4, samples 5 and 9 both land on 1. Targets lie below `period`, so no overhang
  // sample changes before it is read.
  for (std::size_t i = period; i < samples.size(); ++i) samples[i % period] += samples[i];
  samples.resize(period);
}

void LoopReverb(Samples& loop, double wet, int spread) {
  // Delays in samples at 44.1 kHz, mutually prime so that the echoes do not pile up.
  constexpr std::array<std::size_t, 4> kCombs{1557, 1617, 1491, 1422};
  constexpr std::array<std::size_t, 2> kAllPasses{225, 556};
  const std::size_t shift = static_cast<std::size_t>(spread) * 23;
  std::vector<Comb> combs;
  for (std::size_t delay : kCombs) combs.emplace_back(delay + shift, 0.8);
  std::vector<AllPass> passes;
  for (std::size_t delay : kAllPasses) passes.emplace_back(delay + shift);

  Samples out(loop.size());
  // The filters keep their state between laps, so the second starts with the echoes of the loop's
  // end and overwrites the first in `out`. `loop` stays dry until both are done.
  for (int lap = 0; lap < 2; ++lap) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      double sum = 0;
      for (Comb& comb : combs) sum += comb.Run(loop[i]);
      sum *= 0.25;
      for (AllPass& pass : passes) sum = pass.Run(sum);
      out[i] = static_cast<float>(sum);
    }
  }
  for (std::size_t i = 0; i < loop.size(); ++i) {
    loop[i] = static_cast<float>((1 - wet) * loop[i] + wet * out[i]);
  }
}

Seam MeasureSeam(const Samples& loop) {
  const std::size_t n = loop.size();
  if (n < 3) return {0, 0};
  // A loop ending 0.1, 0.2 and starting 0.7, 0.8 has slopes 0.1, 0.5 and 0.1: a step of 0.5 and a
  // bend of 0.4.
  const double before = static_cast<double>(loop[n - 1]) - loop[n - 2];
  const double across = static_cast<double>(loop[0]) - loop[n - 1];
  const double after = static_cast<double>(loop[1]) - loop[0];
  return {std::fabs(across), std::max(std::fabs(across - before), std::fabs(after - across))};
}

bool SeamIsSmooth(const Samples& loop) {
  if (loop.size() < 3) return false;
  std::vector<double> steps;
  std::vector<double> bends;
  for (std::size_t i = 2; i < loop.size(); ++i) {
    const double step = static_cast<double>(loop[i]) - loop[i - 1];
    steps.push_back(std::fabs(step));
    bends.push_back(std::fabs(step - (static_cast<double>(loop[i - 1]) - loop[i - 2])));
  }
  const Seam seam = MeasureSeam(loop);
  // The floor keeps a nearly silent loop, whose own steps are close to zero, from failing over an
  // inaudible join.
  return seam.step <= std::max(kSilentStep, Quantile(steps, kSmoothShare)) &&
         seam.bend <= std::max(kSilentStep, Quantile(std::move(bends), kSmoothShare));
}

}  // namespace synth
