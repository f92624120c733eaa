// baize-shop-bench: the shop's longest cue list on the real game, drawn into an off-screen frame of
// 1280 x 720 on whatever GL the machine has (Mesa's software renderer on a machine without a GPU).
// Each frame is the window's whole frame: the game's and the pages' update, the draw list, the
// frame drawn, shown and finished on the GL.
//
//   ShopOpensLongestList      a fresh game opens the shop on that list: the lists built, the
//                             cards made and drawn, and the first frame drawn with its pictures
//                             and texts rasterised for the first time; beside it, the mean and
//                             the slowest of the frames while the shop eases in
//   ShopReopensLongestList    the same shop closed and opened again, its cards and pictures kept
//   ShopScrollFrame           one frame while the list glides down to its end and back, a row's
//                             height every few frames
//   ShopDrawListWhileScrolled the draw list alone, at the top of the list and half way down: the
//                             rows out of sight add no item, so both hold as many
//
// Time is wall time; CPU is the time of every thread of the process, the GL's own threads
// included. The budget of an opening is 50 ms and of a frame 16 ms. Each timed step is kept out
// of line, so an instruction count can be taken of it alone, e.g. with
//   valgrind --tool=callgrind --toggle-collect='*TimedScrollFrame*' baize-shop-bench
//       --benchmark_filter=ShopScrollFrame

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/baize/desktop_host.h"
#include "apps/baize/game_view.h"
#include "engine/render/gl_context.h"
#include "engine/ui/draw_list_builder.h"
#include "game/scripts/game.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/pages/shop_page.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrame = 1.0 / 60;
constexpr double kOpenBudgetMs = 50;
constexpr double kFrameBudgetMs = 16;
constexpr int kSettleFrames = 30;  // the opening animation and the first pictures

engine::render::GlContext& Context() {
  static std::unique_ptr<engine::render::GlContext> context = [] {
    std::string error;
    auto made = engine::render::GlContext::Create({kWidth, kHeight, false, "shop-bench"}, error);
    if (!made) {
      std::fprintf(stderr, "shop-bench: no OpenGL ES 3 context (%s)\n", error.c_str());
      return made;
    }
    std::fprintf(stderr, "shop-bench: drawn by %s\n",
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return made;
  }();
  return *context;
}

// The real game with its first pages closed, and the view that draws it, one frame drawn.
struct Rig {
  Rig() : folder(std::filesystem::temp_directory_path() / ("baize-shop-bench-" + Next())) {
    std::filesystem::create_directories(folder);
    options.data_folder = folder;
    options.assets = BAIZE_ASSETS;
    options.seed = 7;
    options.virtual_now = platform::TimeRecord{2025, 3, 4, 10, 0, 0};
    options.sound = false;
    host = std::make_unique<apps::DesktopHost>(options);
    host->Ui().SetScreenSize({kWidth, kHeight});
    game = std::make_unique<game::Game>(host->Services());
    game->Init();
    game->OnLoaded();
    for (const platform::Layer layer : {platform::Layer::kDialog, platform::Layer::kWindow}) {
      for (platform::Page* page : host->Ui().OpenPages(layer)) host->Ui().Close(*page);
    }
    view = std::make_unique<apps::GameView>(*host, options.assets);
    Shop().SetCueType(LongestList());
    // The view's first frame makes its frame target and table renderer, as the game's first
    // page did long before the player reaches the shop.
    Frame();
  }
  ~Rig() {
    view.reset();
    game.reset();
    host.reset();
    std::filesystem::remove_all(folder);
  }
  static std::string Next() {
    static int count = 0;
    return std::to_string(getpid()) + "-" + std::to_string(count++);
  }

  game::ShopPage& Shop() { return *game->ui.Script<game::ShopPage>("iapshop"); }
  int LongestList() {
    const game::CueLists lists = game::BuildCueLists(game->record_userdata);
    const auto longest =
        std::max_element(lists.begin(), lists.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return static_cast<int>(longest - lists.begin()) + 1;
  }
  std::size_t Cards() {
    return Shop().m_cue_data[static_cast<std::size_t>(Shop().m_cuetype - 1)].size();
  }
  platform::Control& ListControl() {
    return *host->Ui().GetPage("iapshop")->Root().FindChild("win_type_shop1");
  }
  game::KineticList& List() { return *dynamic_cast<game::KineticList*>(ListControl().Script()); }
  void Open() { game->ui.OpenDialog("iapshop", 1.0); }
  // As the window's loop runs it, with the frame shown and finished.
  void Frame() {
    game->GlobalUpdate(kFrame);
    host->Phone().Update(kFrame);
    host->Frame(kFrame);
    host->Ui().Update(kFrame);
    view->Draw(kFrame, kWidth, kHeight);
    view->Present(kWidth, kHeight);
    glFinish();
  }
  void Settle() {
    for (int i = 0; i < kSettleFrames; ++i) Frame();
  }

  std::filesystem::path folder;
  apps::HostOptions options;
  std::unique_ptr<apps::DesktopHost> host;
  std::unique_ptr<game::Game> game;
  std::unique_ptr<apps::GameView> view;
};

[[gnu::noinline]] void TimedOpen(Rig& rig) {
  rig.Open();
  rig.Frame();
}

[[gnu::noinline]] void TimedScrollFrame(Rig& rig, double position) {
  rig.List().ScrollToPos(position, 0);
  rig.Frame();
}

void Budget(benchmark::State& state, double ms) {
  state.counters["budget_ms"] = ms;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

// The frames that follow while the shop eases in, wall milliseconds.
struct EaseIn {
  double total = 0, slowest = 0;
  int frames = 0;
};

void TimeEaseIn(Rig& rig, EaseIn& into) {
  for (int i = 0; i < kSettleFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    rig.Frame();
    const double ms = Milliseconds(start);
    into.total += ms;
    into.slowest = std::max(into.slowest, ms);
    ++into.frames;
  }
}

void ShopOpensLongestList(benchmark::State& state) {
  Context();
  // What the process does once, whatever it draws first (the fonts set up, the GL's compilers
  // woken), is left out: a player reaches the shop from a page already drawn.
  {
    Rig warm;
    warm.Open();
    warm.Frame();
  }
  std::size_t cards = 0;
  EaseIn ease_in;
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<Rig>();
    state.ResumeTiming();
    TimedOpen(*rig);
    state.PauseTiming();
    cards = rig->Cards();
    TimeEaseIn(*rig, ease_in);
    rig.reset();
    state.ResumeTiming();
  }
  state.counters["cards"] = static_cast<double>(cards);
  state.counters["ease_in_frame_ms"] = ease_in.total / std::max(ease_in.frames, 1);
  state.counters["ease_in_slowest_ms"] = ease_in.slowest;
  Budget(state, kOpenBudgetMs);
}
BENCHMARK(ShopOpensLongestList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void ShopReopensLongestList(benchmark::State& state) {
  Context();
  Rig rig;
  rig.Open();
  rig.Settle();
  for (auto _ : state) {
    rig.game->ui.Close("iapshop");
    TimedOpen(rig);
  }
  state.counters["cards"] = static_cast<double>(rig.Cards());
  Budget(state, kOpenBudgetMs);
}
BENCHMARK(ShopReopensLongestList)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The scroll position moves a row's height every few frames, down to the end and back, so rows
// keep coming into sight.
void ShopScrollFrame(benchmark::State& state) {
  Context();
  Rig rig;
  rig.Open();
  rig.Settle();
  const double end = rig.List().ScrollLimit();
  double at = 0, step = 48;
  for (auto _ : state) {
    at += step;
    if (at > end || at < 0) {
      step = -step;
      at = std::clamp(at, 0.0, end);
    }
    TimedScrollFrame(rig, at);
  }
  state.counters["cards"] = static_cast<double>(rig.Cards());
  state.counters["limit"] = end;
  Budget(state, kFrameBudgetMs);
}
BENCHMARK(ShopScrollFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

std::size_t ItemsInside(const engine::ui::DrawList& drawn, const engine::ui::ScreenRect& clip) {
  return static_cast<std::size_t>(
      std::count_if(drawn.begin(), drawn.end(),
                    [&](const engine::ui::DrawItem& item) { return item.clip == clip; }));
}

void ShopDrawListWhileScrolled(benchmark::State& state) {
  Context();
  Rig rig;
  rig.Open();
  rig.Settle();
  const platform::Control& list = rig.ListControl();
  const engine::ui::ScreenRect clip{list.ScreenPosition(), list.ScreenSize()};
  const std::size_t at_top = ItemsInside(engine::ui::BuildDrawList(rig.host->Ui()), clip);
  rig.List().ScrollToPos(rig.List().ScrollLimit() / 2, 0);
  rig.Frame();
  std::size_t items = 0;
  for (auto _ : state) {
    const engine::ui::DrawList drawn = engine::ui::BuildDrawList(rig.host->Ui());
    items = drawn.size();
    benchmark::DoNotOptimize(items);
  }
  const std::size_t in_list = ItemsInside(engine::ui::BuildDrawList(rig.host->Ui()), clip);
  state.counters["cards"] = static_cast<double>(rig.Cards());
  state.counters["items"] = static_cast<double>(items);
  state.counters["list_items_top"] = static_cast<double>(at_top);
  state.counters["list_items_mid"] = static_cast<double>(in_list);
}
BENCHMARK(ShopDrawListWhileScrolled)->Unit(benchmark::kMicrosecond);

// The usual table, then a line for each figure with a budget: wall time against the budget.
class BudgetReporter : public benchmark::ConsoleReporter {
 public:
  BudgetReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto budget = run.counters.find("budget_ms");
      if (budget == run.counters.end() || run.time_unit != benchmark::kMillisecond) continue;
      char line[256];
      const double ms = run.GetAdjustedRealTime();
      std::snprintf(line, sizeof line, "%-34s %7.2f ms of %4.0f ms  %s\n",
                    run.run_name.function_name.c_str(), ms, budget->second.value,
                    ms <= budget->second.value ? "within budget" : "OVER BUDGET");
      summary_ += line;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (!summary_.empty())
      std::printf("\nwall time per step, against its budget:\n%s", summary_.c_str());
  }

 private:
  std::string summary_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BudgetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
