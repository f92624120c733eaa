/*
 * Synthesizes single notes by turning a MIDI pitch into hertz and computing a buffer of `hold`
 * plus a fixed tail. Keys, Pad, Horn and Vibes share one envelope for the note's gain; Bell decays
 * on its own curve and Bass reshapes the output of Ring. No state survives a call, so notes can be
 * rendered in any order.
 */
#include "synth/voices.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Gain 0 to 1 for a note held `hold` seconds with linear attack and exponential release.
double Envelope(double t, double attack, double hold, double release) {
  // The level is continuous only if `hold` is at least `attack`, since the ramp is tested first.
  // With hold 0.2 and release 0.12, the gain at 0.32 s is exp(-1), about 0.37.
  if (t < attack) return t / attack;
  if (t < hold) return 1;
  return std::exp(-(t - hold) / release);
}

}  // namespace

Samples Bell(double note, double hold, double brightness) {
  const double hz = MidiHz(note);
  const double seconds = hold + 1.2;
  Samples out(ToSamples(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Here `hold` sets only the buffer length; the decay runs from the strike whatever its value.
    const double index = brightness * 2.2 * std::exp(-t / 0.12);
    const double mod = index * std::sin(kTau * hz * 3.5 * t);
    const double level = std::exp(-t / 0.45) * std::min(1.0, t / 0.002);
    out[i] = static_cast<float>(level * std::sin(kTau * hz * t + mod));
  }
  return out;
}

Samples Keys(double note, double hold, double velocity) {
  const double hz = MidiHz(note);
  const double seconds = hold + 0.8;
  Samples out(ToSamples(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double gate = Envelope(t, 0.004, hold, 0.25);
    // Velocity changes the brightness and the tine, not the body's level. The 0.15 floor leaves
    // some overtone once the strike has faded.
    const double index = velocity * 1.3 * std::exp(-t / 0.35) + 0.15;
    const double body = std::sin(kTau * hz * t + index * std::sin(kTau * hz * t));
    const double tine = 0.25 * velocity * std::exp(-t / 0.05) * std::sin(kTau * hz * 7.0 * t);
    out[i] = static_cast<float>(gate * std::exp(-t / 2.5) * (body + tine));
  }
  return out;
}

Samples Bass(double note, double hold, double velocity) {
  const double hz = MidiHz(note);
  std::vector<Partial> partials;
  for (int k = 1; k <= 6; ++k) {
    // The decay shrinks from 1.4 at k = 1 to about 0.064 at k = 6.
    partials.push_back({hz * k, 1.4 / (k * k * 0.6 + 0.4), velocity / (k * 1.3)});
  }
  Samples out = Ring(partials, hold + 0.25, 0.006);
  const int gate_end = ToSamples(hold);
  // Damping starts at a factor of 1, so there is no step at the release. Starting at gate_end also
  // keeps the unsigned i - gate_end from wrapping.
  for (std::size_t i = static_cast<std::size_t>(gate_end); i < out.size(); ++i) {
    out[i] *= static_cast<float>(std::exp(-static_cast<double>(i - gate_end) / (0.06 * kRate)));
  }
  return out;
}

Samples Pad(double note, double hold, double detune_cents) {
  const double seconds = hold + 1.5;
  Samples out(ToSamples(seconds));
  const double detunes[] = {-detune_cents, 0, detune_cents};
  for (double cents : detunes) {
    // Cents become fractions of a semitone: 10 cents around note 60 gives 59.9, 60 and 60.1.
    const double hz = MidiHz(note + cents / 100);
    for (int k = 1; k <= 4; ++k) {
      const double step = kTau * hz * k / kRate;
      const double amp = 1.0 / (k * k);
      for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] += static_cast<float>(amp * std::sin(step * static_cast<double>(i)));
      }
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Shaped once after all twelve sines are summed; the 3 averages the detuned voices.
    out[i] *= static_cast<float>(Envelope(t, 0.9, hold, 0.6) / 3);
  }
  return out;
}

Samples Horn(double note, double hold, double velocity) {
  const double hz = MidiHz(note);
  const double seconds = hold + 0.35;
  Samples out(ToSamples(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double gate = Envelope(t, 0.03, hold, 0.12);
    const double vibrato = 1 + 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3);
    // Velocity 1 peaks at 0.9; staying below 1 keeps upper harmonics weaker than lower ones.
    const double open = 0.35 + 0.55 * velocity * gate;  // harmonics fall off by this per step
    double sum = 0;
    double amp = 1;
    for (int k = 1; k <= 10; ++k) {
      sum += amp * std::sin(kTau * hz * k * vibrato * t);
      amp *= open;
    }
    out[i] = static_cast<float>(gate * sum * 0.4);
  }
  return out;
}

Samples Vibes(double note, double hold, double velocity) {
  const double hz = MidiHz(note);
  const double seconds = hold + 1.5;
  Samples out(ToSamples(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Swings the gain between 0.75 and 1, so it never boosts the note.
    const double tremolo = 1 - 0.25 * (0.5 + 0.5 * std::sin(kTau * 4.5 * t));
    // The extra decay makes the bar fade even while held.
    const double gate = Envelope(t, 0.002, hold, 0.5) * std::exp(-t / 1.8);
    const double tone =
        std::sin(kTau * hz * t) + 0.2 * std::exp(-t / 0.25) * std::sin(kTau * hz * 4 * t);
    out[i] = static_cast<float>(velocity * gate * tremolo * tone);
  }
  return out;
}

}  // namespace synth
