/*
 * Composes and renders a looping stereo tune from a list of chords and a seed. For each bar the
 * band draws its choices from one random source, renders notes through the instrument voices and
 * places them in a two-channel mixer. When all bars are played, the mixer folds the ringing tail
 * onto the start, adds reverb and levels both channels. The parts share that random source, so
 * adding, dropping or moving one draw changes everything played after it.
 */
#include "synth/music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "synth/loop.h"
#include "synth/voices.h"

namespace synth {
namespace {

constexpr double kTail = 6;         // seconds rendered past the period, then folded onto its start
constexpr double kSwing = 2.0 / 3;  // an off-beat falls two thirds into its beat
constexpr double kReverb = 0.22;
constexpr double kPeak = 0.7;

struct Shape {
  // Order matters: the pads take entry 0 as the third and entry 2 as the seventh, and the random
  // picks count on four entries in both lists.
  std::vector<int> voicing;  // intervals above the root, without the root: the bass has it
  std::vector<int> tones;    // what the bass may walk on
};

Shape ShapeOf(Quality quality) {
  switch (quality) {
    case Quality::kMajor7:
      return {{4, 7, 11, 14}, {0, 4, 7, 11}};
    case Quality::kMinor7:
      return {{3, 7, 10, 14}, {0, 3, 7, 10}};
    case Quality::kDominant7:
      // The 9 stands where the other shapes have their fifth, so this chord sounds its thirteenth
      // instead; 14 is the ninth, an octave up.
      return {{4, 9, 10, 14}, {0, 4, 7, 10}};
    case Quality::kHalfDiminished:
      return {{3, 6, 10, 15}, {0, 3, 6, 10}};
  }
  return {};
}

// The octave of `pitch_class` nearest `near`, kept within [low, high].
int Nearest(int pitch_class, int near, int low, int high) {
  // Starts from the lowest fitting note; the second + 12 mends the negative remainder. Pitch class
  // 5 with a low of 36 gives 41. Classes above 11 are fine, but the range must span at least
  // twelve notes, or this first candidate could lie above `high`.
  int best = low + ((pitch_class - low) % 12 + 12) % 12;
  for (int note = best; note <= high; note += 12) {
    if (std::abs(note - near) < std::abs(best - near)) best = note;
  }
  return best;
}

class Mixer {
 public:
  explicit Mixer(double seconds) : left_(ToSamples(seconds)), right_(ToSamples(seconds)) {}
  // `pan` from -1 (left) to 1 (right), at equal power.
  void Add(const Samples& sound, double at, double gain, double pan) {
    // The angle runs from 0 to a quarter turn, so the squares of the two gains add up to 1; the
    // centre gives each side about 0.71.
    const double angle = (pan + 1) * kPi / 4;
    MixInto(left_, sound, at, gain * std::cos(angle));
    MixInto(right_, sound, at, gain * std::sin(angle));
  }
  std::vector<Samples> Loop(std::size_t period) {
    FoldLoop(left_, period);
    FoldLoop(right_, period);
    LoopReverb(left_, kReverb, 0);
    LoopReverb(right_, kReverb, 1);
    // One peak for both channels: levelling each by its own would shift the stereo balance.
    float loudest = 0;
    for (float sample : left_) loudest = std::max(loudest, std::fabs(sample));
    for (float sample : right_) loudest = std::max(loudest, std::fabs(sample));
    Scale(left_, kPeak / loudest);
    Scale(right_, kPeak / loudest);
    // Moves the buffers out, so a mixer can give its loop only once.
    return {std::move(left_), std::move(right_)};
  }

 private:
  Samples left_, right_;
};

class Band {
 public:
  Band(const Tune& tune, Mixer& mixer)
      : tune_(tune), mixer_(mixer), rng_(tune.seed), beat_(60.0 / tune.beats_per_minute) {}

  void Play() {
    for (std::size_t bar = 0; bar < tune_.bars.size(); ++bar) {
      const Chord& chord = tune_.bars[bar];
      // Wraps round, so the last bar's bass leads into the first chord across the join.
      const Chord& next = tune_.bars[(bar + 1) % tune_.bars.size()];
      const double start = static_cast<double>(bar) * 4 * beat_;
      WalkBass(chord, next, start);
      Comp(chord, start);
      Pads(chord, start);
      Brushes(start);
      // Odd bars skip the draw altogether, because the left side already decides.
      if (bar % 2 == 1 || rng_.Uniform() < 0.4) Melody(chord, start);
    }
  }

 private:
  void WalkBass(const Chord& chord, const Chord& next, double start) {
    const Shape shape = ShapeOf(chord.quality);
    int note = Nearest(chord.root, bass_, 36, 47);
    for (int beat = 0; beat < 4; ++beat) {
      if (beat == 1 || beat == 2) {
        const int tone = shape.tones[1 + static_cast<std::size_t>(rng_.Below(3))];
        note = Nearest(chord.root + tone, note, 33, 50);
      } else if (beat == 3) {
        // The range from 36 to 47 holds each pitch class once, so the next bar is sure to open on
        // this very note, whatever `bass_` is. With a next root of 2 the target is 38, and the bar
        // ends on 37 or 39.
        const int target = Nearest(next.root, note, 36, 47);
        note = target + (rng_.Uniform() < 0.5 ? -1 : 1);  // a half step into the next root
      }
      const double velocity = (beat == 0 ? 0.9 : 0.75) * rng_.Range(0.9, 1.05);
      mixer_.Add(Bass(note, 0.9 * beat_, velocity), start + beat * beat_, 0.55, 0);
    }
    bass_ = note;
  }

  void Comp(const Chord& chord, double start) {
    // Where in the bar the chord is struck and how long it is held, in beats.
    static const std::vector<std::vector<std::pair<double, double>>> kPatterns = {
        {{0, 1.8}, {1 + kSwing, 1.2}},
        {{0, 3.5}},
        {{kSwing, 1.0}, {2, 1.6}},
        {{0, 1.5}, {2 + kSwing, 1.0}},
    };
    const auto& pattern = kPatterns[static_cast<std::size_t>(rng_.Below(4))];
    const Shape shape = ShapeOf(chord.quality);
    // Places only the lowest note; the others keep their spacing above it. A major seventh on root
    // 5 gives 57, then 60, 64 and 67.
    const int low = Nearest(chord.root + shape.voicing[0], 57, 52, 64);
    for (const auto& [at, hold] : pattern) {
      const double velocity = rng_.Range(0.4, 0.6);
      for (std::size_t i = 0; i < shape.voicing.size(); ++i) {
        const int note = low + shape.voicing[i] - shape.voicing[0];
        const double strum = 0.008 * static_cast<double>(i);  // seconds between fingers
        mixer_.Add(Keys(note, hold * beat_, velocity), start + at * beat_ + strum, 0.16, -0.3);
      }
    }
  }

  void Pads(const Chord& chord, double start) {
    const Shape shape = ShapeOf(chord.quality);
    const int third = Nearest(chord.root + shape.voicing[0], 64, 58, 69);
    const int seventh = Nearest(chord.root + shape.voicing[2], third + 4, 60, 72);
    mixer_.Add(Pad(third, 4 * beat_, 7), start, 0.07, -0.6);
    mixer_.Add(Pad(seventh, 4 * beat_, 7), start, 0.07, 0.6);
  }

  void Brushes(double start) {
    for (int beat = 0; beat < 4; ++beat) {
      const double gain = (beat % 2 == 1 ? 0.06 : 0.035) * rng_.Range(0.85, 1.1);
      mixer_.Add(Swish(0.09), start + beat * beat_, gain, 0.2);
      // The lighter stroke falls on the swung off-beat, in step with the chords and the melody.
      mixer_.Add(Swish(0.05), start + (beat + kSwing) * beat_, gain * 0.4, 0.2);
    }
  }

  Samples Swish(double decay) {
    Samples swish = NoiseBurst(rng_, decay * 4, 0.012, decay);
    BandPass(swish, 3500, 0.6);
    return swish;
  }

  void Melody(const Chord& chord, double start) {
    const Shape shape = ShapeOf(chord.quality);
    const int notes = 1 + rng_.Below(3);
    double at = rng_.Below(2) * kSwing;
    // Stops at the bar line, so fewer notes than drawn may sound: from 0.67 with gaps of 2.67 the
    // second falls at 3.33 and a third is dropped.
    for (int i = 0; i < notes && at < 4; ++i) {
      const int tone = shape.voicing[static_cast<std::size_t>(rng_.Below(4))];
      // Only pitch class 0 fits twice between 72 and 84; there the previous note decides.
      melody_ = Nearest(chord.root + tone, melody_, 72, 84);
      mixer_.Add(Vibes(melody_, 0.8 * beat_, rng_.Range(0.5, 0.7)), start + at * beat_, 0.22, 0.4);
      at += 1 + rng_.Below(2) * kSwing + rng_.Below(2);
    }
  }

  const Tune& tune_;
  Mixer& mixer_;
  Rng rng_;
  double beat_;  // seconds
  int bass_ = 41;
  int melody_ = 77;
};

}  // namespace

std::vector<Samples> RenderTune(const Tune& tune) {
  // 70 beats a minute give exactly 37800 samples a beat. Band times its notes with the unrounded
  // beat, so with a remainder the period would fall short of the bars played.
  const std::size_t beat = static_cast<std::size_t>(kRate) * 60 / tune.beats_per_minute;
  const std::size_t period = beat * 4 * tune.bars.size();
  Mixer mixer(static_cast<double>(period) / kRate + kTail);
  Band(tune, mixer).Play();
  return mixer.Loop(period);
}

Tune MenuTune() {
  using Q = Quality;
  // Sixteen bars, about 54.9 s. The closing 7 and 0 pull back to the opening 5.
  return {70,
          {{5, Q::kMajor7},
           {2, Q::kMinor7},
           {7, Q::kMinor7},
           {0, Q::kDominant7},
           {9, Q::kMinor7},
           {2, Q::kDominant7},
           {7, Q::kMinor7},
           {0, Q::kDominant7},
           {5, Q::kMajor7},
           {10, Q::kMajor7},
           {4, Q::kHalfDiminished},
           {9, Q::kDominant7},
           {2, Q::kMinor7},
           {7, Q::kDominant7},
           {7, Q::kMinor7},
           {0, Q::kDominant7}},
          7001};
}

Tune SecondTune() {
  using Q = Quality;
  // Eight bars, about 22.9 s, closing on 5 and 10 to return to 3.
  return {84,
          {{3, Q::kMajor7},
           {0, Q::kMinor7},
           {5, Q::kMinor7},
           {10, Q::kDominant7},
           {7, Q::kMinor7},
           {0, Q::kDominant7},
           {5, Q::kMinor7},
           {10, Q::kDominant7}},
          7002};
}

}  // namespace synth
