/*
 * Builds five short musical sounds. Four are lists of timed notes, each rendered through an
 * instrument voice and mixed into one growing buffer, then given end fades and a peak level in a
 * shared last step. The fifth is computed sample by sample as a rising tone with noise over it,
 * and does its own finishing.
 */
#include <cmath>

#include "synth/sounds.h"
#include "synth/voices.h"

namespace synth {
namespace {

struct Note {
  double at;    // seconds
  double note;  // MIDI
  double hold;  // seconds
  double gain;
};

Samples Play(Samples (*voice)(double, double, double), const std::vector<Note>& notes,
             double velocity) {
  Samples out;
  for (const Note& note : notes)
    MixInto(out, voice(note.note, note.hold, velocity), note.at, note.gain);
  return out;
}

// Fades before levelling, so that the peak is measured on what the fades leave; the other way
// round, a faded peak would end up too quiet.
Samples Finish(Samples sound, double peak) {
  FadeEnds(sound, 0.002, 0.3);
  Normalize(sound, peak);
  return sound;
}

}  // namespace

Samples Win() {
  Samples win = Play(Horn,
                     {{0.00, 67, 0.10, 0.8},
                      {0.12, 72, 0.10, 0.8},
                      {0.24, 76, 0.10, 0.9},
                      {0.36, 79, 0.80, 1.0},
                      {0.36, 72, 0.80, 0.5},
                      {0.36, 76, 0.80, 0.5}},
                     0.8);
  for (double note : {91.0, 96.0}) MixInto(win, Bell(note, 0.1, 0.8), 0.36, 0.25);
  return Finish(win, 0.8);
}

Samples Lose() {
  Samples lose = Play(Keys,
                      {{0.00, 67, 0.25, 0.8},
                       {0.28, 63, 0.25, 0.8},
                       {0.56, 60, 0.90, 0.8},
                       {0.56, 55, 0.90, 0.5},
                       {0.56, 51, 0.90, 0.5}},
                      0.5);
  return Finish(lose, 0.6);
}

Samples LevelUp() {
  std::vector<Note> arpeggio;
  const double notes[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) arpeggio.push_back({0.07 * i, notes[i], 0.05, 0.6});
  Samples up = Play(Bell, arpeggio, 0.9);
  Samples chord =
      Play(Horn, {{0.42, 72, 0.6, 0.5}, {0.42, 76, 0.6, 0.5}, {0.42, 79, 0.6, 0.5}}, 0.7);
  // The chord's notes already carry their start of 0.42 s, one step after the last bell at 0.35 s,
  // so an offset here would delay them twice.
  MixInto(up, chord, 0);
  return Finish(up, 0.8);
}

Samples Champion() {
  Samples fanfare = Play(Horn,
                         {{0.00, 72, 0.10, 0.8},
                          {0.15, 72, 0.10, 0.8},
                          {0.30, 72, 0.10, 0.8},
                          {0.45, 79, 0.55, 1.0},
                          {1.05, 77, 0.35, 0.5},
                          {1.05, 81, 0.35, 0.5},
                          {1.05, 84, 0.35, 0.5},
                          {1.45, 76, 1.10, 0.5},
                          {1.45, 79, 1.10, 0.5},
                          {1.45, 84, 1.10, 0.6},
                          {1.45, 60, 1.10, 0.4}},
                         0.85);
  for (double note : {96.0, 100.0, 103.0, 108.0}) {
    // The start follows the pitch: 96 falls at 1.45 s with the last chord, 103 at 1.555 s and 108
    // at 1.63 s.
    MixInto(fanfare, Bell(note, 0.1, 0.8), 1.45 + 0.06 * (note - 96) / 4, 0.2);
  }
  return Finish(fanfare, 0.85);
}

Samples Rise() {
  Rng rng(401);
  constexpr double kSeconds = 1.4;
  Samples rise(ToSamples(kSeconds));
  double phase = 0;
  for (std::size_t i = 0; i < rise.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 200 * std::pow(6.0, t / kSeconds);  // two and a half octaves up
    // Adding up phase steps keeps the wave unbroken while hz climbs from 200 to 1200.
    phase += kTau * hz / kRate;
    const double swell = std::pow(t / kSeconds, 2);
    rise[i] = static_cast<float>(swell * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
  Samples air = NoiseBurst(rng, kSeconds, kSeconds, 10);
  HighPass(air, 2500);
  MixInto(rise, air, 0, 0.4);
  // The swell starts from zero and ends at its loudest, so only the end needs a fade.
  FadeEnds(rise, 0, 0.05);
  Normalize(rise, 0.6);
  return rise;
}

}  // namespace synth
