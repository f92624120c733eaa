#include <algorithm>
#include <cmath>

#include "synth/sounds.h"

namespace synth {
namespace {

// Density of a swell from 0 to 1: rises, holds, dies away; times in seconds.
double Swell(double t, double rise, double hold, double fall) {
  if (t < rise) return t / rise;
  if (t < rise + hold) return 1;
  return std::max(0.0, 1 - (t - rise - hold) / fall);
}

}  // namespace

Samples Applause() {
  Rng rng(501);
  constexpr double kRise = 0.5, kHold = 1.3, kFall = 1.2;
  constexpr double kSeconds = kRise + kHold + kFall;
  constexpr int kClapsAtFull = 260;  // claps a second: a room of a few dozen hands
  Samples applause(ToSamples(kSeconds + 0.1));
  for (double t = 0; t < kSeconds; t += 1.0 / kClapsAtFull) {
    if (rng.Uniform() > Swell(t, kRise, kHold, kFall)) continue;
    Samples clap = NoiseBurst(rng, 0.06, 0.001, rng.Range(0.008, 0.02));
    BandPass(clap, rng.Range(900, 2600), 1.4);
    MixInto(applause, clap, t + rng.Range(0, 1.0 / kClapsAtFull), rng.Range(0.3, 1));
  }
  FadeEnds(applause, 0.01, 0.2);
  Normalize(applause, 0.6);
  return applause;
}

Samples Disbelief() {
  Rng rng(502);
  constexpr double kSeconds = 1.6;
  constexpr int kVoices = 12;
  Samples ooh(ToSamples(kSeconds));
  for (int voice = 0; voice < kVoices; ++voice) {
    const double base = rng.Range(150, 260);  // Hz: a mixed crowd
    const double start = rng.Range(0, 0.12);
    Samples one(ooh.size());
    double phase = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
      const double t = static_cast<double>(i) / kRate - start;
      if (t < 0) continue;
      // "Ooh": up a little and then a long slide down.
      const double contour = t < 0.3 ? 1 + 0.12 * t / 0.3 : 1.12 - 0.3 * (t - 0.3) / 1.3;
      phase += kTau * base * contour / kRate;
      double buzz = 0;
      for (int k = 1; k <= 12; ++k) buzz += std::sin(k * phase) / k;
      one[i] = static_cast<float>(buzz * Swell(t, 0.25, 0.4, 0.8));
    }
    Samples low(one), high(one);  // the vowel's two formants
    BandPass(low, 320, 4);
    BandPass(high, 800, 5);
    for (std::size_t i = 0; i < ooh.size(); ++i) ooh[i] += low[i] + 0.5f * high[i];
  }
  FadeEnds(ooh, 0.01, 0.2);
  Normalize(ooh, 0.6);
  return ooh;
}

}  // namespace synth
