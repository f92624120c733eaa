// baize-shop-bench: the shop's longest cue list on the real game, drawn into an off-screen frame of
// 1280 x 720 on whatever GL the machine has (Mesa's software renderer on a machine without a GPU).
//
//   ShopOpensLongestList      a fresh game opens the shop on that list: the lists built, every
//                             card cloned and drawn, and the first frame drawn with its pictures
//                             and texts rasterised for the first time
//   ShopReopensLongestList    the same shop closed and opened again, its cards and pictures kept
//   ShopScrollFrame           one frame while the list glides down and back: the pages' update,
//                             the UI's draw list and the frame drawn and finished on the GL
//   ShopDrawListWhileScrolled the draw list alone, with the items it holds: the rows out of sight
//                             add none

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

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

engine::render::GlContext& Context() {
  static std::unique_ptr<engine::render::GlContext> context = [] {
    std::string error;
    auto made = engine::render::GlContext::Create({kWidth, kHeight, false, "shop-bench"}, error);
    if (!made) std::fprintf(stderr, "shop-bench: no OpenGL ES 3 context (%s)\n", error.c_str());
    return made;
  }();
  return *context;
}

// The real game with its first pages closed, and the view that draws it.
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
  platform::Control& List() {
    return *host->Ui().GetPage("iapshop")->Root().FindChild("win_type_shop1");
  }
  void Open() { game->ui.OpenDialog("iapshop", 1.0); }
  void Frame() {
    game->GlobalUpdate(kFrame);
    host->Ui().Update(kFrame);
    view->Draw(kFrame, kWidth, kHeight);
    glFinish();
  }

  std::filesystem::path folder;
  apps::HostOptions options;
  std::unique_ptr<apps::DesktopHost> host;
  std::unique_ptr<game::Game> game;
  std::unique_ptr<apps::GameView> view;
};

void ShopOpensLongestList(benchmark::State& state) {
  Context();
  std::size_t cards = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<Rig>();
    state.ResumeTiming();
    rig->Open();
    rig->Frame();
    state.PauseTiming();
    cards = rig->Shop().m_cue_data[static_cast<std::size_t>(rig->Shop().m_cuetype - 1)].size();
    rig.reset();
    state.ResumeTiming();
  }
  state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(ShopOpensLongestList)->Unit(benchmark::kMillisecond)->Iterations(8);

void ShopReopensLongestList(benchmark::State& state) {
  Context();
  Rig rig;
  rig.Open();
  rig.Frame();
  for (auto _ : state) {
    rig.game->ui.Close("iapshop");
    rig.Open();
    rig.Frame();
  }
}
BENCHMARK(ShopReopensLongestList)->Unit(benchmark::kMillisecond);

// The list's scroll position moves a row's height every few frames, down to the end and back.
void ShopScrollFrame(benchmark::State& state) {
  Context();
  Rig rig;
  rig.Open();
  for (int i = 0; i < 30; ++i) rig.Frame();
  auto* list = dynamic_cast<game::KineticList*>(rig.List().Script());
  const double end = list->ScrollLimit();
  double at = 0, step = 48;
  for (auto _ : state) {
    at += step;
    if (at > end || at < 0) {
      step = -step;
      at = std::clamp(at, 0.0, end);
    }
    list->ScrollToPos(at, 0);
    rig.Frame();
  }
  state.counters["limit"] = end;
}
BENCHMARK(ShopScrollFrame)->Unit(benchmark::kMillisecond);

void ShopDrawListWhileScrolled(benchmark::State& state) {
  Context();
  Rig rig;
  rig.Open();
  for (int i = 0; i < 30; ++i) rig.Frame();
  auto* list = dynamic_cast<game::KineticList*>(rig.List().Script());
  list->ScrollToPos(list->ScrollLimit() / 2, 0);
  rig.Frame();
  std::size_t items = 0;
  for (auto _ : state) {
    const engine::ui::DrawList drawn = engine::ui::BuildDrawList(rig.host->Ui());
    items = drawn.size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(ShopDrawListWhileScrolled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
