// The computer opponent's search: every direct pot of every ball into every pocket, and a bank
// for each pair that has none, on a table the break has scattered.

#include <benchmark/benchmark.h>

#include "engine/system/random_source.h"
#include "engine/table/cue_ball_service.h"
#include "engine/table/physics_world.h"

namespace {

using engine::table::CueBallService;
using engine::table::Flat;
using engine::table::PhysicsWorld;

class NoEvents final : public platform::TableEvents {
 public:
  void OnStrike() override {}
  void OnCueBallHitBall(int, int) override {}
  void OnBallHitCushion(int) override {}
  void OnBallInPocket(int, int, bool) override {}
  void OnShotOver() override {}
};

// Fifteen balls and the cue ball strewn over the cloth from a seed.
void Scatter(PhysicsWorld& world, std::uint64_t seed) {
  engine::RandomSource random(seed);
  const auto& shape = world.Shape();
  for (int ball = 0; ball <= 15; ++ball) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      const Flat spot{random.Range(shape.min_x + 1, shape.max_x - 1),
                      random.Range(shape.min_z + 1, shape.max_z - 1)};
      if (world.PlaceAtRest(ball, spot)) break;
    }
  }
}

void TableFullSearch(benchmark::State& state) {
  PhysicsWorld world;
  Scatter(world, 42);
  NoEvents events;
  CueBallService service(world, events);
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (int ball = 1; ball <= 15; ++ball) {
      for (int pocket = 1; pocket <= 6; ++pocket) {
        platform::hit_solution shot;
        shot.ball = shot.ballToPocket = ball;
        shot.pocket = pocket;
        service.DirectPot(shot);
        if (shot.cueAngle <= 0) service.BankPot(shot);
        found += shot.cueAngle > 0 ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["shots"] = found;
}
BENCHMARK(TableFullSearch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
