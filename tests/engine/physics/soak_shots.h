#pragma once
// Seeded shots across the cases where billiard simulations break down, and the checks every shot
// must pass. Shared by the tests (a slice) and the benchmark (the whole soak).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/simulation.h"

namespace engine::physics::soak {

enum class Case { kBreak, kCluster, kFrozenToRail, kInTheJaws, kScatter };

struct Shot {
  Case kind = Case::kScatter;
  std::vector<std::pair<int, Vec3>> balls;  // number and centre; the cue ball is among them
  Stroke stroke;
};

// The shot of a seed; the case cycles with the seed, so any run of five seeds holds each once.
Shot MakeShot(std::uint64_t seed);

struct Outcome {
  std::string problem;  // empty when every check held
  double seconds = 0;   // to rest
  std::int64_t steps = 0;
  int pocketed = 0;
};

// Plays the shot in frames of `frame` seconds and checks at every frame: every number finite,
// no ball into another or a cushion or across a pocket without dropping, none off the table,
// the energy never higher than a frame before; and at the end that the shot came to rest by
// itself with no two balls overlapping.
Outcome Play(const Shot& shot, double frame);

const char* Name(Case kind);

}  // namespace engine::physics::soak
