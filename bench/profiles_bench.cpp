// The boards of a server holding 100,000 profiles, asked over loopback by a signed-in game: the
// time from the request leaving the game to the last row of the answer arriving, for each board.
// The server and the game share one thread here, as the game's own server does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/net/server_link.h"
#include "server/game_server.h"
#include "server/profiles.h"

namespace {

constexpr int kProfiles = 100000;
constexpr int kWeekPlayers = 20000;  // players who won a prize this week

class QuietLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

// Stores the profiles as uploads would leave them, with the server's own tables.
void Fill(const std::filesystem::path& folder) {
  asio::io_context io;
  server::ServerConfig config;
  config.data = folder;
  server::Server core(io, config);
  server::Profiles profiles(core);
  SQLite::Database& db = core.Data().Db();
  SQLite::Transaction fill(db);
  SQLite::Statement put(db,
                        "INSERT INTO profiles (player, name, head, exp, game_win, game_total,"
                        " balls_potted, total_winning, win_streak, country, cue, rank_score,"
                        " vipexp, trophy, total_trophy, champion, coins, crystals, flags, tier,"
                        " updated) VALUES (?, ?, 3, 1000, ?, ?, 500, 9000, 1, 'DE', 'cue_4', ?, 0,"
                        " 0, 0, 0, 5000, 10, '', ?, 0)");
  SQLite::Statement prize(db, "INSERT INTO week_scores (week, player, score) VALUES (?, ?, ?)");
  std::mt19937 draw(7);
  std::normal_distribution<double> score(1400, 300);
  const std::int64_t week = server::WeekOf(std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count());
  for (int player = 1; player <= kProfiles; ++player) {
    const double s = std::clamp(std::round(score(draw) * 10) / 10, 0.0, 6000.0);
    put.reset();
    put.bind(1, player);
    put.bind(2, "player" + std::to_string(player));
    put.bind(3, player % 50);
    put.bind(4, 50 + player % 50);
    put.bind(5, s);
    put.bind(6, server::TierOf(s, profiles.Tiers()));
    put.exec();
    if (player <= kWeekPlayers) {
      prize.reset();
      prize.bind(1, week);
      prize.bind(2, player);
      prize.bind(3, 100.0 * (1 + player % 97));
      prize.exec();
    }
  }
  fill.commit();
}

// The server on its stored profiles, and one game signed in to it.
struct Bench {
  Bench()
      : folder(std::filesystem::temp_directory_path() /
               ("baize-profiles-bench-" + std::to_string(std::random_device{}()))) {
    Fill(folder);
    server::ServerConfig config;
    config.port = 0;
    config.data = folder;
    config.messages_per_second = 1e6;  // the bench asks as fast as it can
    config.message_burst = 1e6;
    game_server = std::make_unique<server::GameServer>(io, config);
    if (game_server->Start()) std::abort();
    link = std::make_unique<online::ServerLink>(io, log);
    link->On("board_end", [this](const protocol::Message&) { ended = true; });
    for (const char* row : {"ladder_row", "week_row", "global_row"})
      link->On(row, [this](const protocol::Message&) { ++rows; });
    link->Connect("127.0.0.1:" + std::to_string(game_server->Port()), std::string(64, 'a'));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!link->SignedIn() && std::chrono::steady_clock::now() < deadline) Poll();
    if (!link->SignedIn()) std::abort();
  }
  ~Bench() {
    link.reset();
    game_server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Poll() {
    io.poll();
    io.restart();
    link->Dispatch();
  }
  // Seconds from the request to its board_end; the rows it brought in `rows`.
  double Ask(const std::string& list, int tier) {
    ended = false;
    rows = 0;
    const auto start = std::chrono::steady_clock::now();
    link->Send("board_get", {{"list", list}, {"tier", tier}});
    while (!ended) Poll();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  std::filesystem::path folder;
  asio::io_context io;
  QuietLog log;
  std::unique_ptr<server::GameServer> game_server;
  std::unique_ptr<online::ServerLink> link;
  bool ended = false;
  int rows = 0;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void Board(benchmark::State& state, const std::string& list, int tier) {
  Bench& bench = Shared();
  std::vector<double> times;
  for (auto _ : state) {
    const double seconds = bench.Ask(list, tier);
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) {
    return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))] * 1e3;
  };
  state.counters["rows"] = bench.rows;
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = times.back() * 1e3;
}

void BM_LadderBoard(benchmark::State& state) {
  Board(state, "ladder", static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LadderBoard)
    ->DenseRange(1, server::kTiers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WeekBoard(benchmark::State& state) {
  Board(state, "week", 0);
}
BENCHMARK(BM_WeekBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GlobalBoard(benchmark::State& state) {
  Board(state, "global", 0);
}
BENCHMARK(BM_GlobalBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
