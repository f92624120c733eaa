// baize-frames: what a frame of the window costs while the balls of a break run. The real game,
// the computer on both sides, drawn into an off-screen frame of the window's size on whatever GL
// the machine has (Mesa's software renderer on a machine without a GPU).
//
//     baize-frames [--size WxH] [--city N] [--seconds S] [--level L]
//
// Each frame is timed whole (the game's and the pages' update, the table's physics step, the table
// and the pages drawn and finished on the GL) and in its parts; the report gives the median, the
// 99th percentile and the worst of the frames from the break's strike on.

#include <GLES3/gl3.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/baize/desktop_host.h"
#include "apps/baize/game_view.h"
#include "apps/baize/showcase.h"
#include "engine/render/gl_context.h"
#include "game/scripts/game.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Quiet final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Summary {
  double median = 0, p99 = 0, worst = 0;
};

Summary Summarise(std::vector<double> ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) {
    return ms[std::min(ms.size() - 1,
                       static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  };
  return {at(0.5), at(0.99), ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"baize-frames: the cost of a frame while a break runs."};
  std::string size = "1280x720";
  int city = 1, level = 0;
  double seconds = 6;
  app.add_option("--size", size, "the frame, WxH pixels")->capture_default_str();
  app.add_option("--city", city, "the room, 1 to 7")->check(CLI::Range(1, 7));
  app.add_option("--seconds", seconds, "seconds timed from the strike")->capture_default_str();
  app.add_option("--level", level, "graphics level, 0 (full) to 2")->check(CLI::Range(0, 2));
  CLI11_PARSE(app, argc, argv);
  int width = 0, height = 0;
  if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
    std::fprintf(stderr, "baize-frames: --size takes WxH\n");
    return 2;
  }

  std::string error;
  const auto context = engine::render::GlContext::Create({width, height, false, "frames"}, error);
  if (!context) {
    std::fprintf(stderr, "baize-frames: no OpenGL ES 3 context (%s)\n", error.c_str());
    return 1;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("baize-frames-" + std::to_string(getpid()));
  apps::HostOptions options;
  options.data_folder = folder;
  options.assets = BAIZE_ASSETS;
  options.seed = 7;
  options.virtual_now = platform::TimeRecord{};
  options.sound = false;
  std::filesystem::create_directories(folder);
  int status = 0;
  {
    apps::DesktopHost host(options);
    host.Ui().SetScreenSize({static_cast<double>(width), static_cast<double>(height)});
    game::Game game(host.Services());
    game.Init();
    game.OnLoaded();
    game.record_userdata.data.glaph_level = level;
    game.record_userdata.UpdateOption();
    apps::Showcase showcase(game);
    showcase.Start(city);
    apps::GameView view(host, options.assets);
    if (!view.Ready(error)) {
      std::fprintf(stderr, "baize-frames: %s\n", error.c_str());
      return 1;
    }

    std::vector<double> frame, update, physics, table, ui;
    bool struck = false;
    double timed = 0;
    for (int i = 0; i < 60 * 120 && timed < seconds; ++i) {
      const auto start = std::chrono::steady_clock::now();
      game.GlobalUpdate(kFrame);
      showcase.Update(kFrame);
      const auto played = std::chrono::steady_clock::now();
      host.Frame(kFrame);
      const auto stepped = std::chrono::steady_clock::now();
      host.Ui().Update(kFrame);
      const auto updated = std::chrono::steady_clock::now();
      view.Draw(kFrame, width, height);
      glFinish();
      const auto drawn = std::chrono::steady_clock::now();
      struck = struck || host.Table().Service().ShotRunning();
      if (!struck) continue;
      timed += kFrame;
      frame.push_back(Ms(drawn - start));
      update.push_back(Ms(played - start) + Ms(updated - stepped));
      physics.push_back(Ms(stepped - played));
      table.push_back(view.Times().table_ms);
      ui.push_back(view.Times().ui_ms);
    }
    if (!struck) {
      std::fprintf(stderr, "baize-frames: the break was never struck\n");
      status = 1;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("%s, %dx%d, city %d, level %d: %zu frames from the strike\n",
                renderer != nullptr ? renderer : "?", width, height, city, level, frame.size());
    std::printf("%-28s %8s %8s %8s\n", "ms", "median", "p99", "worst");
    const auto row = [](const char* name, const std::vector<double>& ms) {
      const Summary s = Summarise(ms);
      std::printf("%-28s %8.2f %8.2f %8.2f\n", name, s.median, s.p99, s.worst);
    };
    row("whole frame", frame);
    row("game and pages update", update);
    row("table's step (physics)", physics);
    row("table drawn (issued)", table);
    row("pages drawn (issued)", ui);
  }
  std::filesystem::remove_all(folder);
  return status;
}
