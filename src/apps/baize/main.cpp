// baize: the game.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>

#include "apps/baize/desktop_host.h"
#include "engine/storage/data_folder.h"
#include "game/scripts/game.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Waits until the next frame is due; true when a termination signal arrived instead.
bool WaitForFrame(const sigset_t& signals, double seconds) {
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(seconds);
  timeout.tv_nsec = static_cast<long>((seconds - static_cast<double>(timeout.tv_sec)) * 1e9);
  return sigtimedwait(&signals, nullptr, &timeout) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Baize: 8-ball pool on a lit table."};
  std::string data;
  apps::HostOptions options;
  app.add_option("--data", data, "Folder of the player record (default: the XDG data folder)");
  app.add_option("--channel", options.channel, "Distribution channel of the build")
      ->capture_default_str();
  app.add_option("--lang", options.language, "Language of the texts")
      ->check(CLI::IsMember({"en", "chs"}));
  app.add_option("--name", options.name, "Display name (default: the login name)");
  CLI11_PARSE(app, argc, argv);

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

  apps::DesktopHost host(options);
  game::Game game(host.Services());
  game.Init();
  game.OnLoaded();
  host.Log().Print("baize: running with the data folder " + options.data_folder.string());

  platform::Clock& clock = host.Services().clock;
  double last = clock.SteadySeconds();
  while (!host.ExitRequested()) {
    const double wait = last + kFrameSeconds - clock.SteadySeconds();
    if (WaitForFrame(signals, wait > 0 ? wait : 0)) break;
    const double now = clock.SteadySeconds();
    game.GlobalUpdate(now - last);
    host.Frame(now - last);
    host.Ui().Update(now - last);
    last = now;
  }
  return game.Save() ? 0 : 1;
}
