/*
 * Turns one 64-bit seed into a repeatable stream of numbers, each draw advancing the four shared
 * state words.
 */
#include "engine/system/random_source.h"

#include <random>

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  x += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  // `k` must be 1 to 63, as shifting by 64 is undefined.
  return (x << k) | (x >> (64 - k));
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) {
  // Each call advances `seed`, so the words differ and cannot all be zero, a state Next would
  // never leave.
  for (std::uint64_t& word : state_) word = SplitMix(seed);
}

std::uint64_t RandomSource::FreshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint64_t RandomSource::Next() {
  // Taken before the state moves on.
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

double RandomSource::Uniform() {
  // The top 53 bits as a fraction: every value is exact and below 1.
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace engine
