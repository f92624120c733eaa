// The physics against the clock: a full break to rest, a two-ball pot, and the 100,000-shot
// soak with its checks. Run with --benchmark_filter to pick one; the soak takes minutes.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/physics/rack.h"
#include "engine/physics/simulation.h"
#include "soak_shots.h"

namespace engine::physics {
namespace {

// A frozen rack broken at 8 m/s from behind the line, aimed at the apex; `variant` moves the cue
// ball across the line so that each run is a different break.
Simulation Rack(int variant, Stroke& stroke) {
  Simulation sim;
  const auto rack = TriangleRack();
  for (int i = 0; i < 15; ++i)
    sim.Place(i + 1, rack[static_cast<std::size_t>(i)].x, rack[static_cast<std::size_t>(i)].z);
  const double x = -12 + 1.5 * (variant % 17);
  sim.Place(0, x, -75);
  stroke = {Vec3{0, 0, kRackApexZ} - Vec3{x, 0, -75}, 8 * kMetre, 0, 0.1};
  return sim;
}

void PhysicsBreak(benchmark::State& state) {
  int variant = 0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Stroke stroke;
    Simulation sim = Rack(variant++, stroke);
    state.ResumeTiming();
    sim.Strike(stroke);
    while (!sim.AtRest()) sim.Advance(60);
    steps += sim.Steps();
    benchmark::DoNotOptimize(sim.State(0));
  }
  state.counters["events"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PhysicsBreak)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PhysicsTwoBallPot(benchmark::State& state) {
  // An object ball 30 units from pocket 4 and a 20-degree cut from 40 units back.
  const Pocket& pocket = StandardTable().pockets[3];
  const Vec3 object{25, kBallRadius, 70};
  const Vec3 line = Unit(Flat(pocket.hole - object));
  const Vec3 ghost = object - line * (2 * kBallRadius);
  const Vec3 cue =
      ghost - Vec3{line.x * 0.94 - line.z * 0.34, 0, line.z * 0.94 + line.x * 0.34} * 40;
  int potted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Simulation sim;
    sim.Place(1, object.x, object.z);
    sim.Place(0, cue.x, cue.z);
    state.ResumeTiming();
    sim.Strike({ghost - cue, 2.5 * kMetre, 0, 0.2});
    while (!sim.AtRest()) sim.Advance(60);
    potted += !sim.OnTable(1);
  }
  state.counters["potted"] = benchmark::Counter(potted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PhysicsTwoBallPot)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every seeded shot played in frames of 1/60 s with every check at every frame. A shot that
// fails a check fails the benchmark.
void PhysicsSoak(benchmark::State& state) {
  constexpr std::uint64_t kShots = 100000;
  for (auto _ : state) {
    std::uint64_t failed = 0;
    std::int64_t most_steps = 0;
    double longest = 0, total = 0;
    for (std::uint64_t seed = 0; seed < kShots; ++seed) {
      const soak::Shot shot = soak::MakeShot(seed);
      const soak::Outcome outcome = soak::Play(shot, 1.0 / 60);
      if (!outcome.problem.empty()) {
        if (failed < 10) {
          state.SkipWithError(("seed " + std::to_string(seed) + " (" + soak::Name(shot.kind) +
                               "): " + outcome.problem)
                                  .c_str());
        }
        ++failed;
      }
      if (outcome.steps > most_steps) most_steps = outcome.steps;
      if (outcome.seconds > longest) longest = outcome.seconds;
      total += outcome.seconds;
    }
    state.counters["shots"] = static_cast<double>(kShots);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["most_events"] = static_cast<double>(most_steps);
    state.counters["longest_s"] = longest;
    state.counters["mean_s"] = total / kShots;
  }
}
BENCHMARK(PhysicsSoak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace engine::physics

BENCHMARK_MAIN();
