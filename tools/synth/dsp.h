#pragma once
// The building blocks of every sound: sample buffers, a seeded noise source, envelopes, filters
// and decaying partials. Mono buffers of floats at one rate; full scale is 1.

#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;  // Hz
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2 * kPi;

using Samples = std::vector<float>;

int ToSamples(double seconds);
double MidiHz(double note);  // 69 is A at 440 Hz

// The same numbers on every machine for one seed, unlike the standard distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  double Uniform();  // [0, 1)
  double Range(double low, double high) { return low + (high - low) * Uniform(); }
  int Below(int count) { return static_cast<int>(Uniform() * count); }
  double Noise() { return Range(-1, 1); }

 private:
  std::uint64_t state_;
};

// A partial that rings from its start and dies away: `decay` in seconds to fall to 1/e.
struct Partial {
  double hz;
  double decay;
  double amp;
};

// The partials summed over `seconds`, each starting at zero phase, after an attack of `attack`
// seconds (0 gives an instant strike, which is what a hard knock is).
Samples Ring(const std::vector<Partial>& partials, double seconds, double attack = 0);

// White noise shaped by an attack and an exponential decay, both in seconds.
Samples NoiseBurst(Rng& rng, double seconds, double attack, double decay);

// Adds `in` times `gain` into `out` from `at` seconds on, growing `out` as needed.
void MixInto(Samples& out, const Samples& in, double at, double gain = 1);
void Scale(Samples& samples, double gain);
// Scales so that the loudest sample is `peak`.
void Normalize(Samples& samples, double peak);
// Linear fades at the ends, in seconds, so that a one-shot neither starts nor stops with a click.
void FadeEnds(Samples& samples, double fade_in, double fade_out);

// Resonant band-pass (constant peak gain) and one-pole filters; cut-offs in Hz.
void BandPass(Samples& samples, double hz, double q);
void LowPass(Samples& samples, double hz);
void HighPass(Samples& samples, double hz);

}  // namespace synth
