// Draws one page of the UI over the theme's backdrop to a PNG without a window, and optionally
// times the drawing of its draw list.

#include <GLES3/gl3.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/backdrop.h"
#include "engine/render/frame_target.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_file.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/desktop.h"
#include "engine/ui/draw_list_builder.h"

namespace {

class StderrLog final : public platform::Log {
 public:
  // The length is passed along because a string_view need not end in a null character.
  void Print(std::string_view line) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
};

// Both numbers must be read and lie in 1 to 8192: "1280" alone gives one conversion and fails. The
// outputs may have changed even when this returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
  return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0 &&
         width <= 8192 && height <= 8192;
}

// Draws the same list again and again into the target, timing each pass, then prints the spread
// with the counters of the last frame. `draws` must be above 0, since the percentiles index into
// the samples; main checks that.
void TimeDraws(engine::render::UiRenderer& ui, const engine::render::FrameTarget& target,
               const engine::ui::DrawList& list, platform::Vec2 screen, int draws) {
  std::vector<double> ms;
  for (int i = 0; i < draws; ++i) {
    const auto start = std::chrono::steady_clock::now();
    target.Bind();
    ui.Draw(list, screen, target.Width(), target.Height());
    // Waits for the GPU to finish; without it the clock would mostly measure handing over the
    // commands.
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  // Takes the sample at the rounded-down rank: of 100 draws the median is index 49 (49.5 cut) and
  // p99 is index 98 (98.01 cut).
  const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
  const engine::render::UiFrameStats& stats = ui.LastFrame();
  std::printf(
      "%d draws of %zu items: median %.2f ms, p99 %.2f ms; %d draw calls, %d quads, "
      "%zu KB of textures\n",
      draws, list.size(), at(0.5), at(0.99), stats.draw_calls, stats.quads,
      stats.texture_bytes / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws a page of the UI to a PNG."};
  std::string page_name, out, size = "1280x720", language = "en";
  std::string assets = BAIZE_ASSETS_DIR;
  std::vector<std::string> packages;
  int draws = 0;
  app.add_option("--page", page_name, "the page to open")->required();
  app.add_option("--out", out, "the PNG to write")->required();
  app.add_option("--size", size, "WxH in pixels");
  app.add_option("--lang", language, "the language of the texts")
      ->check(CLI::IsMember({"en", "chs"}));
  app.add_option("--time", draws, "also time this many draws of the page, in ms");
  app.add_option("--assets", assets, "the assets folder");
  app.add_option("--package", packages, "a further folder of pages to load");
  CLI11_PARSE(app, argc, argv);

  int width = 0, height = 0;
  if (!ParseSize(size, width, height)) {
    std::fprintf(stderr, "--size wants WxH, such as 1280x720\n");
    return 2;
  }
  // The last 0 keeps a driver already set in the environment. SDL reads the variable when video
  // starts, so it is set before the context is created.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  const auto context = engine::render::GlContext::Create({width, height, false, "ui"}, error);
  if (!context) {
    std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    return 1;
  }

  engine::ui::Desktop desktop("desktop", language);
  desktop.SetAssets(assets);
  desktop.SetScreenSize({static_cast<double>(width), static_cast<double>(height)});
  desktop.LoadPackage("ui/pool");
  desktop.LoadPackage("ui/adpop/moregame");
  for (const std::string& folder : packages)
    desktop.LoadPackage(std::filesystem::absolute(folder).string());
  platform::Page* page = desktop.GetPage(page_name);
  if (page == nullptr) {
    std::fprintf(stderr, "no page %s\n", page_name.c_str());
    return 1;
  }
  // The skin of the page's root widget picks the layer, so a dialog opens on the dialog layer and
  // any other page as a window.
  const auto& root = static_cast<engine::ui::PageHost&>(*page).RootWidget();
  const bool dialog = root.Look().skin == "dialog";
  desktop.Open(*page, dialog ? platform::Layer::kDialog : platform::Layer::kWindow);
  // Past the opening animations.
  for (int i = 0; i < 60; ++i) desktop.Update(1.0 / 60);
  // Problems are only reported; the page is still drawn and written.
  for (const std::string& problem : desktop.Problems())
    std::fprintf(stderr, "missing: %s\n", problem.c_str());

  // The backdrop's items come first in the list so that the page is painted over them.
  engine::ui::DrawList list{engine::render::Backdrop(desktop)};
  const engine::ui::DrawList pages = engine::ui::BuildDrawList(desktop);
  list.insert(list.end(), pages.begin(), pages.end());

  // Declared before the renderer that is given it, so it outlives the renderer.
  StderrLog log;
  engine::render::UiRenderer ui(assets, log);
  if (!ui.Ready(error)) {
    std::fprintf(stderr, "UI shaders: %s\n", error.c_str());
    return 1;
  }
  engine::render::FrameTarget target(width, height, 1);
  target.Bind();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const auto start = std::chrono::steady_clock::now();
  ui.Draw(list, desktop.ScreenSize(), width, height);
  glFinish();
  // Names the GL renderer beside the timing, as the figures mean little without knowing what drew
  // them.
  std::printf("%s: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::printf(
      "first draw %.2f ms, %d pictures made\n",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
      ui.LastFrame().textures_made);
  // The pixels are read before TimeDraws, which paints over the target without clearing it.
  if (!engine::render::WritePng(out, width, height, target.ReadRgba(), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (draws > 0) TimeDraws(ui, target, list, desktop.ScreenSize(), draws);
  return 0;
}
