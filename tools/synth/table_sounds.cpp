#include <cmath>

#include "synth/loop.h"
#include "synth/sounds.h"

namespace synth {
namespace {

// A hard knock: the partials of the struck body and a click of contact.
Samples Knock(Rng& rng, const std::vector<Partial>& partials, double seconds, double click_gain,
              double click_hz) {
  Samples knock = Ring(partials, seconds);
  Samples click = NoiseBurst(rng, 0.01, 0, 0.0012);
  HighPass(click, click_hz);
  MixInto(knock, click, 0, click_gain);
  return knock;
}

// Phenolic balls ring high and briefly; `pitch` scales the modes, for softer hits in a chute.
Samples BallModes(Rng& rng, double pitch, double length) {
  return Knock(rng,
               {{2250 * pitch, 0.015 * length, 0.35},
                {3150 * pitch, 0.012 * length, 1.0},
                {4480 * pitch, 0.009 * length, 0.7},
                {6020 * pitch, 0.006 * length, 0.45},
                {7900 * pitch, 0.004 * length, 0.3}},
               0.12, 0.5, 2000);
}

}  // namespace

Samples BallClick() {
  Rng rng(101);
  Samples click = BallModes(rng, 1, 1);
  MixInto(click, Ring({{900, 0.008, 0.2}}, 0.05), 0);
  FadeEnds(click, 0, 0.02);
  Normalize(click, 0.8);
  return click;
}

Samples PocketDrop() {
  Rng rng(102);
  const double seconds = 0.9;
  Samples drop(ToSamples(seconds));
  // The thud sinks in pitch as the leather of the pocket gives.
  Samples thud(ToSamples(0.25));
  double phase = 0;
  for (std::size_t i = 0; i < thud.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += kTau * (90 + 60 * std::exp(-t / 0.04)) / kRate;
    thud[i] = static_cast<float>(std::exp(-t / 0.06) * std::sin(phase) * std::min(1.0, t / 0.003));
  }
  Samples cloth = NoiseBurst(rng, 0.1, 0.002, 0.02);
  LowPass(cloth, 500);
  MixInto(drop, thud, 0, 0.9);
  MixInto(drop, cloth, 0, 0.6);
  // The rattle: knocks that come quicker and fainter as the ball settles.
  double at = 0.13;
  double gap = 0.07;
  double gain = 0.45;
  for (int hit = 0; hit < 7; ++hit) {
    MixInto(drop, BallModes(rng, rng.Range(0.5, 0.62), 0.8), at, gain);
    at += gap * rng.Range(0.8, 1.2);
    gap *= 0.78;
    gain *= 0.72;
  }
  Samples roll = NoiseBurst(rng, 0.5, 0.05, 0.15);
  LowPass(roll, 300);
  MixInto(drop, roll, 0.3, 0.5);
  FadeEnds(drop, 0, 0.1);
  Normalize(drop, 0.75);
  return drop;
}

Samples CueStrike() {
  Rng rng(103);
  Samples tock =
      Knock(rng, {{620, 0.018, 0.8}, {1250, 0.010, 1.0}, {1900, 0.007, 0.6}, {2900, 0.005, 0.3}},
            0.2, 0.35, 800);
  MixInto(tock, BallModes(rng, 1, 0.7), 0.0015, 0.3);
  FadeEnds(tock, 0, 0.03);
  Normalize(tock, 0.85);
  return tock;
}

Samples BallPlaced() {
  Rng rng(104);
  Samples thud = Ring({{180, 0.04, 1.0}, {410, 0.02, 0.3}}, 0.25, 0.002);
  Samples cloth = NoiseBurst(rng, 0.08, 0.002, 0.02);
  LowPass(cloth, 600);
  MixInto(thud, cloth, 0, 0.5);
  FadeEnds(thud, 0, 0.05);
  Normalize(thud, 0.7);
  return thud;
}

Samples BallRolling() {
  Rng rng(105);
  const std::size_t period = static_cast<std::size_t>(ToSamples(2.0));
  constexpr double kTurnsPerSecond = 6;  // whole turns in the period, so the sway loops too
  Samples noise(period);
  for (float& sample : noise) sample = static_cast<float>(rng.Noise());
  // Filter two laps of the loop so that the filter's memory crosses the join.
  Samples laps(noise);
  laps.insert(laps.end(), noise.begin(), noise.end());
  LowPass(laps, 260);
  LowPass(laps, 260);
  Samples roll(laps.begin() + static_cast<std::ptrdiff_t>(period), laps.end());
  for (std::size_t i = 0; i < period; ++i) {
    const double t = static_cast<double>(i) / kRate;
    roll[i] *= static_cast<float>(0.75 + 0.25 * std::sin(kTau * kTurnsPerSecond * t));
  }
  // Faint ticks where the ball runs over the track's joins.
  Samples ticks(period);
  for (int tick = 0; tick < 8; ++tick) {
    MixInto(ticks, BallModes(rng, 0.45, 0.6), tick * 0.25 + rng.Range(0, 0.05), 0.04);
  }
  FoldLoop(ticks, period);
  Normalize(roll, 0.5);
  for (std::size_t i = 0; i < period; ++i) roll[i] += ticks[i];
  return roll;
}

}  // namespace synth
