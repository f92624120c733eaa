#include <cmath>

#include "synth/loop.h"
#include "synth/sounds.h"
#include "synth/voices.h"

namespace synth {
namespace {

// A coin: the inharmonic modes of a thin disc, which ring on after the strike.
Samples Coin(Rng& rng) {
  const double hz = rng.Range(2600, 3400);
  Samples coin = Ring({{hz, 0.25, 1.0},
                       {hz * 1.48, 0.18, 0.7},
                       {hz * 2.09, 0.12, 0.5},
                       {hz * 2.68, 0.08, 0.4},
                       {hz * 3.40, 0.05, 0.3}},
                      0.7);
  Samples click = NoiseBurst(rng, 0.005, 0, 0.001);
  HighPass(click, 3000);
  MixInto(coin, click, 0, 0.6);
  return coin;
}

Samples CoinShower(Rng& rng, int coins, double spread) {
  Samples shower;
  double gain = 1;
  for (int i = 0; i < coins; ++i) {
    MixInto(shower, Coin(rng), spread * i / coins + rng.Range(0, 0.03), gain);
    gain *= 0.85;
  }
  return shower;
}

// A pointer flap striking a peg.
Samples Tick(Rng& rng, double pitch) {
  Samples tick = Ring({{2200 * pitch, 0.004, 1.0}, {3700 * pitch, 0.003, 0.6}}, 0.03);
  Samples click = NoiseBurst(rng, 0.004, 0, 0.0008);
  HighPass(click, 1500);
  MixInto(tick, click, 0, 0.4);
  return tick;
}

}  // namespace

Samples Chips() {
  Rng rng(201);
  Samples chips = CoinShower(rng, 5, 0.35);
  FadeEnds(chips, 0, 0.15);
  Normalize(chips, 0.7);
  return chips;
}

Samples Bill() {
  Rng rng(202);
  Samples bill;
  for (double at : {0.0, 0.07}) {
    Samples flick = NoiseBurst(rng, 0.12, 0.01, 0.03);
    BandPass(flick, 3000, 0.7);
    MixInto(bill, flick, at, at == 0 ? 1.0 : 0.7);
  }
  FadeEnds(bill, 0, 0.03);
  Normalize(bill, 0.6);
  return bill;
}

Samples Winnings() {
  Rng rng(203);
  Samples win = CoinShower(rng, 10, 0.8);
  Scale(win, 0.5);
  const double notes[] = {84, 88, 91, 96};  // C E G C, two octaves above middle C
  for (int i = 0; i < 4; ++i) MixInto(win, Bell(notes[i], 0.1, 0.8), 0.09 * i, 0.5);
  FadeEnds(win, 0, 0.3);
  Normalize(win, 0.75);
  return win;
}

Samples Success() {
  Samples chord;
  for (double note : {72.0, 76.0, 79.0, 84.0}) MixInto(chord, Horn(note, 0.5, 0.7), 0, 0.3);
  for (double note : {84.0, 91.0, 96.0}) MixInto(chord, Bell(note, 0.1, 0.7), 0.02, 0.3);
  FadeEnds(chord, 0.002, 0.2);
  Normalize(chord, 0.75);
  return chord;
}

Samples WheelSpin() {
  Rng rng(204);
  constexpr int kTicksPerLoop = 12;  // per second; evenly spaced, so the loop keeps the beat
  const std::size_t period = static_cast<std::size_t>(ToSamples(1.0));
  Samples spin;
  for (int i = 0; i < kTicksPerLoop; ++i) {
    // Off the join by a little, so that the loop does not begin on a strike.
    const double at = 0.005 + 1.0 * i / kTicksPerLoop;
    MixInto(spin, Tick(rng, rng.Range(0.95, 1.05)), at, rng.Range(0.8, 1));
  }
  FoldLoop(spin, period);
  Normalize(spin, 0.5);
  return spin;
}

}  // namespace synth
