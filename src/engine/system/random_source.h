#pragma once
// The game's source of chance: xoshiro256**, seeded, the same sequence on every machine.

#include <array>
#include <cstdint>

#include "platform/random.h"

namespace engine {

class RandomSource final : public platform::Random {
 public:
  explicit RandomSource(std::uint64_t seed);

  // A seed drawn from the operating system, for a player's game.
  static std::uint64_t FreshSeed();

  double Uniform() override;
  std::uint64_t Next();

 private:
  std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
