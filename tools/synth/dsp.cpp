/*
 * Supplies the building blocks from which sounds are made: tones, noise bursts, mixing, levels and
 * filters. Ring and NoiseBurst create buffers, and the other buffer functions change one in place,
 * so the order of calls shapes the result. Times are given in seconds and turned into sample
 * counts at kRate.
 */
#include "synth/dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

int ToSamples(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

// Note 69 is 440 Hz and twelve notes double the pitch, so 81 gives 880 Hz. Fractional notes work
// too.
double MidiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

double Rng::Uniform() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fill a double's precision exactly; times 2 to the power -53 they give a value
  // from 0 up to but not including 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

Samples Ring(const std::vector<Partial>& partials, double seconds, double attack) {
  Samples out(ToSamples(seconds));
  const int attack_samples = ToSamples(attack);
  for (const Partial& partial : partials) {
    const double step = kTau * partial.hz / kRate;
    // The factor per sample that brings a partial to 1/e, about 0.37, after decay seconds; decay
    // must be above zero.
    const double fall = std::exp(-1.0 / (partial.decay * kRate));
    double level = partial.amp;
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += static_cast<float>(level * std::sin(step * static_cast<double>(i)));
      level *= fall;
    }
  }
  // Applied once to the finished sum, so partials share one attack. An attack of 0 skips the loop
  // and with it the division.
  for (int i = 0; i < attack_samples && i < static_cast<int>(out.size()); ++i) {
    out[i] *= static_cast<float>(i) / attack_samples;
  }
  return out;
}

Samples NoiseBurst(Rng& rng, double seconds, double attack, double decay) {
  Samples out(ToSamples(seconds));
  // At least one sample, so that the division below holds for an attack of 0.
  const double attack_samples = std::max(1.0, attack * kRate);
  const double fall = std::exp(-1.0 / (decay * kRate));
  double level = 1;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double rise = std::min(1.0, static_cast<double>(i) / attack_samples);
    out[i] = static_cast<float>(rng.Noise() * rise * level);
    if (static_cast<double>(i) >= attack_samples) level *= fall;
  }
  return out;
}

void MixInto(Samples& out, const Samples& in, double at, double gain) {
  // A start before zero is moved to zero. Mixing 50 samples at position 80 into a buffer of 100
  // lengthens it to 130.
  const std::size_t start = static_cast<std::size_t>(std::max(0, ToSamples(at)));
  if (out.size() < start + in.size()) out.resize(start + in.size());
  for (std::size_t i = 0; i < in.size(); ++i) out[start + i] += static_cast<float>(in[i] * gain);
}

void Scale(Samples& samples, double gain) {
  for (float& sample : samples) sample = static_cast<float>(sample * gain);
}

void Normalize(Samples& samples, double peak) {
  float loudest = 0;
  for (float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  // Silence is left alone, as there is no peak to divide by.
  if (loudest > 0) Scale(samples, peak / loudest);
}

void FadeEnds(Samples& samples, double fade_in, double fade_out) {
  const int size = static_cast<int>(samples.size());
  const int in = std::min(size, ToSamples(fade_in));
  const int out = std::min(size, ToSamples(fade_out));
  // Over 4 samples the gains are 0, 0.25, 0.5 and 0.75. The loop below mirrors this from the end,
  // so both ends reach zero.
  for (int i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; ++i) samples[size - 1 - i] *= static_cast<float>(i) / out;
}

// A two-pole filter with gain 1 at hz; a higher q narrows the band.
void BandPass(Samples& samples, double hz, double q) {
  const double w = kTau * hz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  const double b0 = alpha / a0;
  const double a1 = -2 * std::cos(w) / a0;
  const double a2 = (1 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& sample : samples) {
    const double x = sample;
    const double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    sample = static_cast<float>(y);
  }
}

void LowPass(Samples& samples, double hz) {
  const double k = 1 - std::exp(-kTau * hz / kRate);
  double y = 0;
  for (float& sample : samples) {
    y += k * (sample - y);
    sample = static_cast<float>(y);
  }
}

// Takes away what the same one-pole low-pass would keep.
void HighPass(Samples& samples, double hz) {
  const double k = 1 - std::exp(-kTau * hz / kRate);
  double low = 0;
  for (float& sample : samples) {
    low += k * (sample - low);
    sample = static_cast<float>(sample - low);
  }
}

}  // namespace synth
