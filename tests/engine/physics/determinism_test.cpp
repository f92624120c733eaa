// A shot ends in the same bits whatever frames it is advanced by, and on every build: a pinned
// hash of a set of seeded breaks and shots guards both.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "soak_shots.h"

namespace engine::physics {
namespace {

class Fnv {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 1099511628211ull;
    }
  }
  template <typename T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 1469598103934665603ull;
};

// Everything a shot leaves: where each ball lies, every event, the time to rest. (Spin left on a
// ball in place winds down with the caller's clock, so it is not part of a shot's outcome.)
std::uint64_t Played(const soak::Shot& shot, double frame) {
  Simulation sim;
  for (const auto& [n, p] : shot.balls) sim.Place(n, p.x, p.z);
  sim.Strike(shot.stroke);
  while (!sim.AtRest()) sim.Advance(frame);
  Fnv fnv;
  for (int n = 0; n < kBallCount; ++n) {
    const BallState s = sim.State(n);
    const bool on = sim.OnTable(n);
    fnv.Add(on);
    fnv.Add(s.position);
    fnv.Add(s.velocity);
  }
  for (const Event& e : sim.Events()) {
    fnv.Add(e.t);
    fnv.Add(static_cast<int>(e.kind));
    fnv.Add(e.a);
    fnv.Add(e.b);
    fnv.Add(e.speed);
  }
  fnv.Add(sim.RestTime());
  return fnv.Value();
}

// Seeds 0, 5, 10, ... are full-power breaks into a rack; the others are the soak's hard cases.
constexpr int kShots = 40;

TEST(PhysicsDeterminism, AShotEndsInTheSameBitsAtAnyFrameRate) {
  for (int seed = 0; seed < kShots; ++seed) {
    const soak::Shot shot = soak::MakeShot(static_cast<std::uint64_t>(seed));
    const std::uint64_t at60 = Played(shot, 1.0 / 60);
    EXPECT_EQ(Played(shot, 1.0 / 30), at60) << "seed " << seed;
    EXPECT_EQ(Played(shot, 1.0 / 144), at60) << "seed " << seed;
    EXPECT_EQ(Played(shot, 0.0137), at60) << "seed " << seed;
  }
}

TEST(PhysicsDeterminism, ASetOfBreaksAndShotsEndsInThePinnedBits) {
  Fnv all;
  for (int seed = 0; seed < kShots; ++seed) {
    all.Add(Played(soak::MakeShot(static_cast<std::uint64_t>(seed)), 1.0 / 60));
  }
  // Changes only with a deliberate change of the physics; then pin the new value.
  EXPECT_EQ(all.Value(), 5122724263757574901ull);
}

}  // namespace
}  // namespace engine::physics
