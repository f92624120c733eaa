// baize: the game, in a window.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>

#include "apps/baize/desktop_host.h"
#include "apps/baize/game_view.h"
#include "apps/baize/showcase.h"
#include "apps/baize/window_input.h"
#include "engine/render/gl_context.h"
#include "engine/storage/data_folder.h"
#include "game/scripts/game.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A frame's step never exceeds this, however long the process was held up; the clocks the game
// reads still show the whole gap.
constexpr double kLongestStep = 0.1;

// Waits until the next frame is due; true when a termination signal arrived instead.
bool WaitForFrame(const sigset_t& signals, double seconds) {
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(seconds);
  timeout.tv_nsec = static_cast<long>((seconds - static_cast<double>(timeout.tv_sec)) * 1e9);
  return sigtimedwait(&signals, nullptr, &timeout) > 0;
}

bool Minimised(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  CLI::App app{"Baize: 8-ball pool on a lit table."};
  std::string data;
  apps::HostOptions options;
  app.add_option("--data", data, "Folder of the player record (default: the XDG data folder)");
  app.add_option("--channel", options.channel, "Distribution channel of the build")
      ->capture_default_str();
  app.add_option("--lang", options.language, "Language of the texts")
      ->check(CLI::IsMember({"en", "chs"}));
  app.add_option("--name", options.name, "Display name (default: the login name)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "baize: %s (see baize --help)\n", error.what());
    return 2;
  }

  options.assets = BAIZE_ASSETS_DIR;
  options.data_folder = engine::ChooseDataFolder(data);
  if (const std::string error = engine::EnsureDataFolder(options.data_folder); !error.empty()) {
    std::fprintf(stderr, "baize: %s\n", error.c_str());
    return 1;
  }
  std::string lock_error;
  const std::optional<engine::DataFolderLock> lock =
      engine::DataFolderLock::Acquire(options.data_folder, lock_error);
  if (!lock) {
    std::fprintf(stderr, "baize: %s\n", lock_error.c_str());
    return 1;
  }

  // Termination signals are taken between frames, so the record is saved on an orderly exit.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

  std::string error;
  const std::unique_ptr<engine::render::GlContext> context =
      engine::render::GlContext::Create({1280, 720, true, "Baize"}, error);
  if (!context) {
    std::fprintf(stderr, "baize: cannot open a window with OpenGL ES 3 (%s)\n", error.c_str());
    return 1;
  }

  apps::DesktopHost host(options);
  game::Game game(host.Services());
  game.Init();
  game.OnLoaded();
  host.Log().Print("baize: running with the data folder " + options.data_folder.string());
  int status = 0;
  {
    apps::GameView view(host, options.assets);
    if (!view.Ready(error)) {
      std::fprintf(stderr, "baize: the drawing programs did not build (%s)\n", error.c_str());
      return 1;
    }
    apps::WindowInput input(context->Window(), host);
    input.FitScreen();
    std::optional<apps::Showcase> showcase;
    if (host.Ui().OpenPages(platform::Layer::kWindow).empty()) {
      host.Log().Print("baize: no menu to open; showing a match between two computers");
      showcase.emplace(game);
    }

    platform::Clock& clock = host.Services().clock;
    double last = clock.SteadySeconds();
    bool first_frame = true;
    bool quit = false;
    while (!quit && !host.ExitRequested()) {
      const double wait = last + kFrameSeconds - clock.SteadySeconds();
      if (WaitForFrame(signals, std::max(wait, 0.0))) break;
      for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) quit = true;
        input.Take(event);
      }
      const double now = clock.SteadySeconds();
      const double dt = std::min(now - last, kLongestStep);
      last = now;
      game.GlobalUpdate(dt);
      if (showcase) showcase->Update(dt);
      host.Frame(dt);
      host.Ui().Update(dt);
      // A minimised window keeps the game running: a network match must not see a gap.
      if (Minimised(context->Window())) continue;
      int width = 0, height = 0;
      SDL_GL_GetDrawableSize(context->Window(), &width, &height);
      if (width <= 0 || height <= 0) continue;
      view.Draw(dt, width, height);
      view.Present(width, height);
      context->Present();
      if (first_frame) {
        first_frame = false;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched)
                .count();
        host.Log().Print("baize: first frame shown " + std::to_string(static_cast<int>(ms)) +
                         " ms after launch");
      }
    }
    status = game.Save() ? 0 : 1;
  }
  return status;
}
