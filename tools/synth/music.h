#pragma once
// The menu music: slow lounge jazz (soft chords, a walking bass, brushes and now and then a
// vibraphone) that loops without a seam. Stereo; every bar is a whole number of samples.

#include <cstdint>
#include <vector>

#include "synth/dsp.h"

namespace synth {

enum class Quality { kMajor7, kMinor7, kDominant7, kHalfDiminished };

struct Chord {
  int root;  // pitch class, 0 is C
  Quality quality;
};

struct Tune {
  int beats_per_minute;     // must divide 44100 * 60 evenly, so that the loop ends on a sample
  std::vector<Chord> bars;  // one chord a bar; the last leads back to the first
  std::uint64_t seed;
};

// Left and right channels of one period.
std::vector<Samples> RenderTune(const Tune& tune);

Tune MenuTune();    // bg_1, in F
Tune SecondTune();  // bg_2, in E flat

}  // namespace synth
