// Whole duels with the computer on both sides, headless: level L (this device's slot) against
// level 1, a hundred seeded matches for each L from 1 to 10. Prints the table by level: wins,
// the share of strokes that potted a legal ball, the turns that ran out of the clock, and how
// much faster than real time the matches ran.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>

#include "support/headless_match.h"

namespace {

constexpr int kMatchesPerLevel = 100;
constexpr int kCity = 1;

struct LevelRow {
  int matches = 0, wins = 0, hung = 0;
  test::SideRun side;
  double seconds = 0;
};

void Add(test::SideRun& into, const test::SideRun& run) {
  into.turns += run.turns;
  into.strokes += run.strokes;
  into.time_ups += run.time_ups;
  into.pots += run.pots;
}

void BM_ThousandMatches(benchmark::State& state) {
  for (auto _ : state) {
    std::array<LevelRow, 11> rows{};
    test::SideRun opponent;
    double game_seconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int level = 1; level <= 10; ++level) {
      for (int m = 0; m < kMatchesPerLevel; ++m) {
        test::TestHost host("desktop", 1000u * static_cast<unsigned>(level) + m);
        host.Start();
        const int call_mode = 1 + m % 3;  // CALL_NONE, CALL_8, CALL_ALL in turn
        test::StartDuel(host, kCity, call_mode);
        const test::MatchRun run = test::PlayToEnd(host, std::array<int, 2>{level, 1});
        LevelRow& row = rows[static_cast<std::size_t>(level)];
        ++row.matches;
        row.wins += run.winner == 0 ? 1 : 0;
        row.hung += run.over ? 0 : 1;
        row.seconds += run.seconds;
        Add(row.side, run.sides[0]);
        Add(opponent, run.sides[1]);
        game_seconds += run.seconds;
      }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\nlevel  matches  wins vs 1  pots/strokes  time-ups/turns  mean match  hung\n");
    for (int level = 1; level <= 10; ++level) {
      const LevelRow& r = rows[static_cast<std::size_t>(level)];
      std::printf("%5d  %7d  %8.1f%%  %11.1f%%  %13.2f%%  %9.0f s  %4d\n", level, r.matches,
                  100.0 * r.wins / r.matches, 100.0 * r.side.pots / r.side.strokes,
                  100.0 * r.side.time_ups / r.side.turns, r.seconds / r.matches, r.hung);
    }
    std::printf("level 1 as the opponent: pots/strokes %.1f%%, time-ups/turns %.2f%%\n",
                100.0 * opponent.pots / opponent.strokes,
                100.0 * opponent.time_ups / opponent.turns);
    std::printf("%.0f s of matches in %.1f s: %.0f times real time\n", game_seconds, wall,
                game_seconds / wall);
    state.counters["times_real_time"] = game_seconds / wall;
  }
}
BENCHMARK(BM_ThousandMatches)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
