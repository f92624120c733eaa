/*
 * Renders short interface effects, each built afresh on every call. All but the soft click mix
 * their layers at offsets in seconds with relative gains. One-shots then get their ends faded,
 * while the two loops are folded to a fixed period instead. Normalize runs last, so the mix gains
 * set balance, not final level.
 */
#include "synth/loop.h"
#include "synth/sounds.h"
#include "synth/voices.h"

namespace synth {

Samples ClickBright() {
  Rng rng(301);
  Samples click = Ring({{1800, 0.006, 1.0}, {3600, 0.003, 0.4}}, 0.05);
  Samples contact = NoiseBurst(rng, 0.004, 0, 0.0006);
  MixInto(click, contact, 0, 0.3);
  FadeEnds(click, 0, 0.01);
  Normalize(click, 0.6);
  return click;
}

Samples ClickSoft() {
  Samples click = Ring({{1100, 0.010, 1.0}, {2300, 0.004, 0.3}}, 0.07, 0.0005);
  FadeEnds(click, 0, 0.015);
  Normalize(click, 0.5);
  return click;
}

Samples Message() {
  Samples chime;
  MixInto(chime, Bell(79, 0.1, 0.6), 0, 0.8);  // G then C, a fourth up
  MixInto(chime, Bell(84, 0.2, 0.6), 0.11, 1.0);
  FadeEnds(chime, 0, 0.3);
  Normalize(chime, 0.55);
  return chime;
}

Samples Found() {
  Samples found;
  const double notes[] = {76, 79, 84};
  // Gains climb 0.7, 0.85, 1.0 at 0, 0.08 and 0.16 s, so the top note lands strongest.
  for (int i = 0; i < 3; ++i) MixInto(found, Bell(notes[i], 0.1, 0.9), 0.08 * i, 0.7 + 0.15 * i);
  FadeEnds(found, 0, 0.3);
  Normalize(found, 0.65);
  return found;
}

Samples Combo() {
  Rng rng(302);
  Samples combo;
  MixInto(combo, Bell(96, 0.05, 1.2), 0, 0.7);
  MixInto(combo, Bell(100, 0.1, 1.2), 0.06, 0.8);
  Samples glint = NoiseBurst(rng, 0.08, 0.001, 0.015);
  // Filtered before mixing, so the bells keep their low end.
  HighPass(glint, 6000);
  MixInto(combo, glint, 0, 0.2);
  FadeEnds(combo, 0, 0.25);
  Normalize(combo, 0.6);
  return combo;
}

Samples Turn() {
  Samples turn;
  MixInto(turn, Vibes(81, 0.15, 1), 0, 0.8);  // A down to E: the hand passes over
  MixInto(turn, Vibes(76, 0.3, 1), 0.16, 1.0);
  FadeEnds(turn, 0, 0.3);
  Normalize(turn, 0.55);
  return turn;
}

Samples Refused() {
  Samples refused;
  // At velocity 0.25 each harmonic is at most about 0.49 of the one below, which keeps the horn
  // dull.
  MixInto(refused, Horn(52, 0.12, 0.25), 0, 1.0);
  MixInto(refused, Horn(48, 0.2, 0.25), 0.16, 1.0);
  LowPass(refused, 1400);
  FadeEnds(refused, 0.002, 0.08);
  Normalize(refused, 0.6);
  return refused;
}

Samples Countdown() {
  const std::size_t period = static_cast<std::size_t>(ToSamples(1.0));  // one tick a second
  Samples loop;
  Samples block = Ring({{880, 0.025, 1.0}, {1650, 0.012, 0.4}, {2600, 0.006, 0.2}}, 0.3, 0.0005);
  MixInto(loop, block, 0.01);
  FoldLoop(loop, period);
  Normalize(loop, 0.45);
  return loop;
}

Samples Searching() {
  const std::size_t period = static_cast<std::size_t>(ToSamples(2.0));  // four beats at 120/min
  Samples loop;
  const double notes[] = {72, 79, 76, 79};
  const double gains[] = {0.5, 0.3, 0.4, 0.3};
  // The last note starts at 1.5 s and lasts 1.7 s, so the mix runs to about 3.2 s. Fold only once
  // all four notes are in.
  for (int i = 0; i < 4; ++i) MixInto(loop, Vibes(notes[i], 0.2, gains[i]), 0.5 * i);
  FoldLoop(loop, period);
  Normalize(loop, 0.45);
  return loop;
}

}  // namespace synth
