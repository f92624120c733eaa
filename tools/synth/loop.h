#pragma once
// Loops that join without a seam. A loop is rendered longer than its period and the overhang is
// folded back onto its start, so what rings past the end carries on over the join exactly as it
// would have carried on into a next period; effects with memory run two laps and keep the second.

#include <cstddef>

#include "synth/dsp.h"

namespace synth {

// Adds every sample past `period` onto the sample `period` earlier, wrapping as often as needed,
// and cuts the buffer to `period` samples.
void FoldLoop(Samples& samples, std::size_t period);

// A small room (parallel combs into all-passes) run around the loop; `wet` from 0 to 1, `spread`
// shifts the delays so that two channels differ.
void LoopReverb(Samples& loop, double wet, int spread);

// How the last samples of a loop run into its first: the step across the join, and the larger
// change of slope (the bend) on either side of it.
struct Seam {
  double step;
  double bend;
};
Seam MeasureSeam(const Samples& loop);

// True when the join steps and bends no more than 99.9 of every 100 neighbouring samples inside
// the loop do: a click stands far above that.
bool SeamIsSmooth(const Samples& loop);

}  // namespace synth
