// baize: the game, in a window.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>

#include "apps/baize/desktop_host.h"
#include "apps/baize/game_view.h"
#include "apps/baize/showcase.h"
#include "apps/baize/window_input.h"
#include "engine/device/device_settings.h"
#include "engine/net/server_link.h"
#include "engine/render/gl_context.h"
#include "engine/render/text_fit.h"
#include "engine/storage/data_folder.h"
#include "game/scripts/game.h"

namespace {

// The pace of the main loop, about 16.7 ms from the start of one frame to the next.
constexpr double kFrameSeconds = 1.0 / 60;
// A frame's step never exceeds this, however long the process was held up; the clocks the game
// reads still show the whole gap.
constexpr double kLongestStep = 0.1;

// Waits until the next frame is due; true when a termination signal arrived instead.
bool WaitForFrame(const sigset_t& signals, double seconds) {
  // Whole seconds and the rest in nanoseconds: 1.5 gives tv_sec 1 and tv_nsec 500000000. The
  // caller must not pass a negative time.
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(seconds);
  timeout.tv_nsec = static_cast<long>((seconds - static_cast<double>(timeout.tv_sec)) * 1e9);
  // sigtimedwait() returns the signal's number, or -1 when the time runs out, so a timeout reads
  // as a frame that is due. The signals must be blocked beforehand, as main() does, or they would
  // act on the process instead of waiting here.
  return sigtimedwait(&signals, nullptr, &timeout) > 0;
}

// The keyboard, the mouse and fingers for the device's sheets: while a sheet is open it takes
// what is typed (through SDL's text input, so input methods and any script work), Enter, Escape,
// Backspace and Ctrl+V, and every touch that begins; the game hears none of them. A key pressed
// on a sheet is not heard by the game when it is released after the sheet closed.
class SheetInput {
 public:
  SheetInput(SDL_Window* window, apps::DesktopHost& host) : window_(window), host_(host) {
    // SDL can have text input on from the start. It is turned off here to agree with typing_,
    // which begins false, because Follow() acts only on a change.
    SDL_StopTextInput();
  }

  // True when the sheets took the event.
  bool Take(const SDL_Event& event) {
    engine::DeviceSheets& sheets = host_.Sheets();
    switch (event.type) {
      case SDL_TEXTINPUT:
        if (!sheets.SheetOpen()) return false;
        host_.Phone().Type(event.text.text);
        return true;
      case SDL_TEXTEDITING:
        if (!sheets.SheetOpen()) return false;
        host_.Phone().Compose(event.edit.text);
        return true;
      case SDL_KEYDOWN:
        if (!sheets.SheetOpen()) return false;
        // Remembered before the key is acted on, since Enter or Escape may close the sheet before
        // the release arrives.
        held_keys_.insert(event.key.keysym.sym);
        Key(event.key.keysym);
        return true;
      case SDL_KEYUP:
        // erase() comes first so that the key is forgotten whether or not a sheet is still open.
        // Without it, the release of the Escape that closed a sheet would go on to WindowInput,
        // which acts on releases, and count as the back key.
        return held_keys_.erase(event.key.keysym.sym) > 0 || sheets.SheetOpen();
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes from a finger are swallowed while a sheet is open, as the
        // finger's own event already carries the touch. With no sheet open they pass on to
        // WindowInput, which drops them too.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
          return sheets.SheetOpen();
        return Touch(event.type == SDL_MOUSEBUTTONDOWN ? platform::TouchKind::kBegin
                                                       : platform::TouchKind::kEnd,
                     kMouse, event.button.x, event.button.y);
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return sheets.SheetOpen();
        return Touch(platform::TouchKind::kMove, kMouse, event.motion.x, event.motion.y);
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, so 0.25 across a window 1280 wide
        // is 320.
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        const platform::TouchKind kind = event.type == SDL_FINGERDOWN ? platform::TouchKind::kBegin
                                         : event.type == SDL_FINGERUP ? platform::TouchKind::kEnd
                                                                      : platform::TouchKind::kMove;
        // SDL's finger ids are 64 bits wide; the remainder keeps the sum within an int. Finger 5
        // becomes touch 1006.
        return Touch(kind, kFingers + static_cast<int>(event.tfinger.fingerId % 1000),
                     event.tfinger.x * width, event.tfinger.y * height);
      }
      default:
        return false;
    }
  }

  // Text input runs while a text entry is open, so that an input method shows only then.
  void Follow() {
    // Called once a frame, this compares the sheet now open with typing_ and starts or stops SDL's
    // text input only when the two differ.
    const auto& sheet = host_.Phone().Sheet();
    const bool typing = sheet && sheet->kind == engine::PhoneSheet::Kind::kTextEntry;
    if (typing && !typing_) {
      SDL_StartTextInput();
      PlaceCandidates();
    }
    if (!typing && typing_) SDL_StopTextInput();
    typing_ = typing;
  }

 private:
  // Sheets keep touch ids of their own, apart from the game's.
  static constexpr int kMouse = 1000;
  // One past the mouse's id, so a remainder of 0 does not meet it.
  static constexpr int kFingers = 1001;

  // An input method shows its candidates by the text field.
  void PlaceCandidates() {
    // A missing page or field leaves SDL's rectangle as it was; only the place of the candidates
    // depends on it.
    host_.Sheets().Sync();
    engine::ui::Desktop* ui = host_.Sheets().Ui();
    if (ui == nullptr || !ui->HasPage("device_text")) return;
    platform::Control* field = ui->GetPage("device_text")->Root().FindChild("sheet_field");
    if (field == nullptr) return;
    const platform::Vec2 at = field->ScreenPosition(), size = field->ScreenSize();
    // SDL wants the top left corner with y downward, while the field gives its centre with y
    // upward. A field 40 high centred at y 500 on a screen 720 high has its top at 720 - 500 - 20
    // = 200.
    SDL_Rect rect{static_cast<int>(at.x - size.x / 2),
                  static_cast<int>(host_.Ui().ScreenSize().y - at.y - size.y / 2),
                  static_cast<int>(size.x), static_cast<int>(size.y)};
    SDL_SetTextInputRect(&rect);
  }

  // Takes y downward from the window's top, as SDL gives it, and turns it over for the sheets. The
  // result says whether they took the touch; if not, Take() lets the game have it.
  bool Touch(platform::TouchKind kind, int id, double x, double y_down) {
    const double y = host_.Ui().ScreenSize().y - y_down;
    return host_.Sheets().Touch(kind, id, x, y);
  }

  // Handles the keys that edit or close a sheet. Printable characters arrive as SDL_TEXTINPUT
  // instead, so other keys are ignored here and no letter is typed twice.
  void Key(const SDL_Keysym& key) {
    using Key = engine::DeviceSheets::Key;
    engine::DeviceSheets& sheets = host_.Sheets();
    switch (key.sym) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:
        sheets.Press(Key::kCancel);
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        sheets.Press(Key::kAccept);
        break;
      case SDLK_BACKSPACE:
        sheets.Press(Key::kBackspace);
        break;
      case SDLK_v:
        // A plain v gets its letter through text input; only Ctrl+V with text on the clipboard
        // pastes.
        if ((key.mod & KMOD_CTRL) == 0 || !SDL_HasClipboardText()) break;
        if (char* text = SDL_GetClipboardText()) {
          host_.Phone().Type(text);
          // SDL hands over a copy of the clipboard's text that the caller must free.
          SDL_free(text);
        }
        break;
      default:
        break;
    }
  }

  SDL_Window* window_;
  apps::DesktopHost& host_;
  // Keys pressed while a sheet was open and not yet released.
  std::set<SDL_Keycode> held_keys_;
  // Whether Follow() has SDL's text input running.
  bool typing_ = false;
};

// "IP:PORT", as the server link takes it.
CLI::Validator ServerAddressCheck() {
  return CLI::Validator(
      [](std::string& text) {
        // CLI11 takes an empty string as valid and anything else as the error to show.
        return online::IsServerAddress(text) ? std::string() : "the server is IP:PORT";
      },
      "IP:PORT");
}

}  // namespace

// Exits with 2 for a bad command line and with 1 when the folder, its lock, the window or the
// shaders fail, or when the last save does.
int main(int argc, char** argv) {
  // Taken before anything else, so the time logged for the first frame covers the whole start.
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
  app.add_option("--server", options.server,
                 "The server, IP:PORT (default: the record's, run by the game itself)")
      ->check(ServerAddressCheck());
  std::string settings;
  app.add_option("--settings", settings,
                 "Settings file over the shipped ones (default: "
                 "$XDG_CONFIG_HOME/baize/settings.json when it exists)");
  try {
    // CallForHelp derives from ParseError, so its handler must come first, or asking for help
    // would be reported as an error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "baize: %s (see baize --help)\n", error.what());
    return 2;
  }

  options.assets = BAIZE_ASSETS_DIR;
  options.own_server = true;
  options.settings =
      engine::ChooseSettingsFile(settings, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  options.settings_named = !settings.empty();
  options.data_folder = engine::ChooseDataFolder(data);
  if (const std::string error = engine::EnsureDataFolder(options.data_folder); !error.empty()) {
    std::fprintf(stderr, "baize: %s\n", error.c_str());
    return 1;
  }
  std::string lock_error;
  // Held until main() returns, so the folder stays locked through the final save and the teardown
  // of the game and the host.
  const std::optional<engine::DataFolderLock> lock =
      engine::DataFolderLock::Acquire(options.data_folder, lock_error);
  if (!lock) {
    std::fprintf(stderr, "baize: %s\n", lock_error.c_str());
    return 1;
  }

  // Termination signals are taken between frames, so the record is saved on an orderly exit.
  sigset_t signals;
  // Blocked before the window and the host exist, because a new thread inherits the mask of the
  // one that starts it. A thread started with these signals open could receive one, and its
  // default action would end the process without a save.
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Stops SDL from installing handlers of its own for SIGINT and SIGTERM; set ahead of the window
  // because SDL looks at it when it starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

  std::string error;
  // Declared before the view so that it is destroyed after it: GameView needs the context for its
  // whole life.
  const std::unique_ptr<engine::render::GlContext> context =
      engine::render::GlContext::Create({1280, 720, true, "Baize"}, error);
  if (!context) {
    std::fprintf(stderr, "baize: cannot open a window with OpenGL ES 3 (%s)\n", error.c_str());
    return 1;
  }

  // The game is built on the host's services, so the host comes first and outlives it.
  apps::DesktopHost host(options);
  host.Ui().Context().text_fits = engine::render::TextFitsBox;
  game::Game game(host.Services());
  host.AnswerInto(game);
  host.BindNetwork(game);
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
    SheetInput sheet_input(context->Window(), host);
    // Sets the UI's size before the first frame; later changes arrive as window events.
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
      // Counted from the start of the last frame: if that one took 5 ms, about 11.7 ms are left. A
      // late frame gives a negative wait, raised to 0, which still checks for a signal.
      const double wait = last + kFrameSeconds - clock.SteadySeconds();
      if (WaitForFrame(signals, std::max(wait, 0.0))) break;
      for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) quit = true;
        // The sheets are asked first, and the game gets only what they leave.
        if (!sheet_input.Take(event)) input.Take(event);
      }
      const double now = clock.SteadySeconds();
      // After a hold-up of 3 s the step is 0.1 s. As `last` moves to `now`, the rest is dropped
      // and not made up in later frames.
      const double dt = std::min(now - last, kLongestStep);
      last = now;
      game.GlobalUpdate(dt);
      host.Phone().Update(dt);
      // Runs after the events and the phone's update, so it sees a sheet that either of them
      // opened or closed.
      sheet_input.Follow();
      if (showcase) showcase->Update(dt);
      host.Frame(dt);
      host.Ui().Update(dt);
      // A minimised window keeps the game running: a network match must not see a gap.
      if (apps::WindowAway(context->Window())) continue;
      // The drawable size is in pixels and can exceed the window's size in points on a dense
      // display.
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
    // A quit event, the host's request and a signal all lead here.
    status = game.Save() ? 0 : 1;
  }
  return status;
}
