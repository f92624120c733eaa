// baize-drive: the whole game without a window, driven by a script on standard input.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "apps/baize/game_view.h"
#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/net/match_client.h"
#include "engine/net/server_link.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_file.h"
#include "engine/render/text_fit.h"
#include "engine/storage/data_folder.h"

namespace {

// A control is PAGE/NAME, or PAGE/NAME#N for the Nth shown one; a screen point is @X,Y in screen
// units with y upward, as `point` answers it.
constexpr const char* kCommands = R"(Commands, one a line on standard input (# starts a comment):
  wait SECONDS                 run frames
  clock SECONDS                turn the device's wall clock on (back when negative), no frame
  until PAGE [SECONDS]         run frames until the page is open and eased in
  pages                        the open windows and dialogs, bottom first
  pace on|off                  frames take their real time, for a game that talks to others
  app background|front         the app goes to the background (its window minimised) or back
  get CONTROL                  what is shown of a control
  tap CONTROL | tap @X,Y       a real touch at the control's centre, or at a screen point
  drag CONTROL|@X,Y DX DY [SECONDS]
                               a real drag from the control's centre or a screen point, y upward
  key CODE                     a key release (27 is the back key)
  accept [TEXT], decline       answer the device's open sheet
  console COMMAND [VALUE]      the console entry point
  open PAGE [P1 [P2]]          open a page by name, as a dialog when its layout is one, handing
                               P1 and P2 (numbers or texts) to its SetType
  choice Q A1 A2 [close]       the two-choice dialog with a question and two answers by text id
  service desktop [EVENT, P0, P1] | service CALLBACK [ARGS...]
                               what the network service would tell the game: a desktop
                               event, or a match manager callback with JSON arguments
  record, match                the live record; the running match (its "round", its
                               "peer_wait": seconds left of the wait for a peer whose app is
                               in the background, and its "bits": the table exactly, to
                               compare two games' tables)
  place N X Z, remove N        arrange the table at rest
  aim X Z                      point the cue at a table spot
  point X Z                    the screen point (at) that shows a table spot, and on_screen
  autoplay [SHOTS]             play this side through the match screen
  simulate JSON                the physics alone
  monkey STEPS                 seeded random taps, drags, back keys and waits; a request to
                               leave is counted (exits) and refused
  showcase CITY, camera TYPE   computer against computer; the camera type, 1 or 2
  audit                        what was asked for and not found, clipped or off the screen
  shot FILE.png                render the frame)";

// "YYYY-MM-DDTHH:MM:SS" as a time record, or nothing.
std::optional<platform::TimeRecord> ParseNow(const std::string& text) {
  int year = 0;
  platform::TimeRecord t;
  char tee = 0;
  // sscanf answers how many fields it filled, and 7 is all of them, the separator included. A bare
  // date such as 2024-06-01 fills 3 and is refused.
  if (std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &year, &t.mon, &t.day, &tee, &t.hour, &t.min,
                  &t.sec) != 7 ||
      tee != 'T' || t.mon < 1 || t.mon > 12 || t.day < 1 || t.day > 31 || t.hour < 0 ||
      t.hour > 23 || t.min < 0 || t.min > 59 || t.sec < 0 || t.sec > 59) {
    return std::nullopt;
  }
  t.year = year;
  return t;
}

// "WxH" in whole pixels, or nothing.
std::optional<platform::Vec2> ParseSize(const std::string& text) {
  int width = 0, height = 0;
  char x = 0, extra = 0;
  // The fourth field is there to catch trailing text: "1280x720" fills 3, while "1280x720p" fills
  // 4 and is refused. The separator is read as a character so that it can be compared with a small
  // x.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3 || x != 'x' ||
      width <= 0 || height <= 0) {
    return std::nullopt;
  }
  return platform::Vec2{static_cast<double>(width), static_cast<double>(height)};
}

// Pictures of the frame, as the window draws it. The GL context is made at the first picture, so
// a script that takes none needs no GPU.
class Camera {
 public:
  // Stores the size but makes nothing yet. The host is held by reference, so it must outlive the
  // camera.
  Camera(apps::DesktopHost& host, std::filesystem::path assets, int width, int height)
      : host_(host), assets_(std::move(assets)), width_(width), height_(height) {}
  // The view goes first, while the context it draws with still exists. Writing the order out keeps
  // it right even if the members below are rearranged.
  ~Camera() {
    view_.reset();
    context_.reset();
  }

  // Answers an error text, or an empty one once the file is written. The driver calls it through
  // the picture taker that main sets.
  std::string Take(const std::filesystem::path& file) {
    if (!context_) {
      std::string error;
      context_ = engine::render::GlContext::Create({width_, height_, false, "baize-drive"}, error);
      if (!context_) return "no OpenGL ES 3 context (" + error + ")";
      view_ = std::make_unique<apps::GameView>(host_, assets_);
      if (!view_->Ready(error)) return error;
    }
    host_.SnapMatchView();
    view_->Draw(0, width_, height_);
    std::string error;
    // The pixels are read back from the frame just drawn, so this has to follow Draw with the same
    // width and height.
    if (!engine::render::WritePng(file.string(), width_, height_, view_->ReadRgba(), error))
      return error;
    return {};
  }

 private:
  apps::DesktopHost& host_;
  std::filesystem::path assets_;
  int width_, height_;
  std::unique_ptr<engine::render::GlContext> context_;
  std::unique_ptr<apps::GameView> view_;
};

}  // namespace

// Checks the clock and size options before it touches the disk, then answers one JSON line per
// command until the input ends. The exit status is 2 for a bad --now or --size, and 1 when the
// data folder cannot be made or a command failed.
int main(int argc, char** argv) {
  CLI::App app{"baize-drive: the game without a window, one command a line."};
  app.footer(kCommands);
  std::string data, now = "2024-06-01T12:00:00", size = "1280x720";
  std::uint64_t seed = 1;
  apps::HostOptions options;
  app.add_option("--data", data, "Folder of the player record (default: a fresh temporary one)");
  app.add_option("--seed", seed, "Seed of the game's chance")->capture_default_str();
  app.add_option("--channel", options.channel, "Distribution channel")->capture_default_str();
  app.add_option("--lang", options.language, "Language of the texts")
      ->check(CLI::IsMember({"en", "chs"}));
  app.add_option("--name", options.name, "Display name");
  app.add_option("--settings", options.settings, "Settings file over the shipped ones");
  app.add_option("--server", options.server,
                 "The server, IP:PORT (default: none; nothing a server would say is answered)")
      ->check(CLI::Validator(
          [](std::string& text) {
            // A CLI11 validator answers an empty string for a good value and the message to show
            // for a bad one.
            return online::IsServerAddress(text) ? std::string() : "the server is IP:PORT";
          },
          "IP:PORT"));
  unsigned short lan_port = 0;
  app.add_option("--lan-port", lan_port,
                 "The port of the room announcements on the local network (default: the game's)");
  app.add_option("--size", size, "The screen's size in pixels, WxH")->capture_default_str();
  app.add_option("--now", now, "The virtual clock's start, YYYY-MM-DDTHH:MM:SS")
      ->capture_default_str();
  // This macro returns from main by itself, both on a parse error and after printing the help.
  CLI11_PARSE(app, argc, argv);

  const std::optional<platform::TimeRecord> start = ParseNow(now);
  if (!start) {
    std::fprintf(stderr, "baize-drive: --now takes YYYY-MM-DDTHH:MM:SS, not %s\n", now.c_str());
    return 2;
  }
  const std::optional<platform::Vec2> screen = ParseSize(size);
  if (!screen) {
    std::fprintf(stderr, "baize-drive: --size takes WxH, not %s\n", size.c_str());
    return 2;
  }
  std::filesystem::path folder;
  // Set just for the folder made up here, so the removal at the end cannot touch one given with
  // --data.
  std::optional<std::filesystem::path> temporary;
  if (data.empty()) {
    // The process id keeps runs at the same time apart. Ids are used again, so whatever an earlier
    // run left under this name is cleared before the folder is made: the record has to start
    // fresh.
    folder = std::filesystem::temp_directory_path() / ("baize-drive-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    temporary = folder;
  } else {
    folder = data;
  }
  if (const std::string error = engine::EnsureDataFolder(folder); !error.empty()) {
    std::fprintf(stderr, "baize-drive: %s\n", error.c_str());
    return 1;
  }
  options.data_folder = folder;
  options.assets = BAIZE_ASSETS_DIR;
  options.seed = seed;
  // The clock starts from the option and not from the machine's time, so with the same seed a
  // script meets the same date at each run.
  options.virtual_now = *start;
  options.sound = false;
  options.settings_named = !options.settings.empty();
  // A frame passes in no time at all: with a server, each gives the link a little real time.
  constexpr int kNetworkWaitMs = 2;
  if (!options.server.empty()) options.network_wait_ms = kNetworkWaitMs;

  int status = 0;
  {
    // The order of these declarations is the order of lifetimes: the services refer to the host,
    // the game is built on the services, and the driver uses both host and game. The block
    // destroys them in reverse, before the temporary folder is removed.
    apps::DesktopHost host(options);
    host.Ui().SetScreenSize(*screen);
    // The driver is given this same function further down, so the pages and the driver judge by
    // one measure whether a text fits.
    host.Ui().Context().text_fits = engine::render::TextFitsBox;
    apps::CheckedServices services(host, options.assets);
    game::Game game(services.Get());
    host.BindNetwork(game);
    // 0 means the option was not given, and the game's own port stays. The port is set before
    // Init, so the game starts with it.
    if (lan_port != 0) {
      // The game knows its network service through a general interface, and the discovery port
      // belongs to this one kind. With another kind the cast gives null and the option has no
      // effect.
      if (auto* rooms = dynamic_cast<online::MatchClient*>(&game.host.net))
        rooms->Lan().SetDiscoveryPort(lan_port);
    }
    game.Init();
    game.OnLoaded();
    apps::Driver driver(host, game, seed);
    // The casts lose nothing, since ParseSize accepts whole numbers only.
    Camera camera(host, options.assets, static_cast<int>(screen->x), static_cast<int>(screen->y));
    driver.SetPictureTaker([&](const std::filesystem::path& file) { return camera.Take(file); });
    driver.SetTextFit(engine::render::TextFitsBox);
    std::string line;
    while (std::getline(std::cin, line)) {
      const nlohmann::json answer = driver.Run(line);
      // A null answer means the line gets no reply: nothing is printed and the status stays as it
      // is.
      if (answer.is_null()) continue;
      // A failed command marks the exit status but does not stop the script; later successes do
      // not clear it. An answer without an "ok" field counts as failed.
      if (!answer.value("ok", false)) status = 1;
      // std::endl also flushes, so a program at the other end of a pipe gets each answer before it
      // has to send its next command.
      std::cout << answer.dump() << std::endl;
    }
    // Runs once the input has ended, while the host and its storage still exist.
    game.Save();
  }
  if (temporary) std::filesystem::remove_all(*temporary);
  return status;
}
