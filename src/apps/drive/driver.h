#pragma once
// The whole game without a window: one command a line in, one JSON object a line out. Frames of
// 1/60 s pass only inside a command, on the host's virtual clock.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "apps/baize/desktop_host.h"
#include "apps/baize/showcase.h"
#include "engine/ui/draw_list.h"
#include "game/scripts/game.h"

namespace apps {

class Driver {
 public:
  // Takes a picture of the frame into a PNG file; an error text, empty on success.
  using PictureTaker = std::function<std::string(const std::filesystem::path&)>;
  // Whether a shown text is whole in its box.
  using TextFit = std::function<bool(const engine::ui::TextDraw&)>;

  // `seed` drives the monkey's choices; the game's chance is the host's. The audit tells of
  // missing sounds when the game was built on CheckedServices.
  Driver(DesktopHost& host, game::Game& game, std::uint64_t seed = 1);

  // Runs one command line; an empty line or a comment answers nothing (null).
  nlohmann::json Run(std::string_view line);

  // One frame of 1/60 s, as the window runs it.
  void Frame();

  void SetPictureTaker(PictureTaker take) { take_picture_ = std::move(take); }
  // Without one, audit finds no clipped text.
  void SetTextFit(TextFit fits) { text_fits_ = std::move(fits); }

 private:
  // The autoplay command plays through the driver's finger and frames: autoplay.cpp.
  friend class Autoplayer;

  nlohmann::json Wait(double seconds);
  nlohmann::json Until(const std::string& page, double seconds);
  nlohmann::json Pages() const;
  nlohmann::json Console(const std::string& command, const std::string& value);
  nlohmann::json Record() const;
  nlohmann::json Match() const;
  nlohmann::json Place(int ball, double x, double z);
  nlohmann::json Remove(int ball);
  nlohmann::json Aim(double x, double z);
  // Where a table point shows on the screen, at the height of the balls' centres.
  nlohmann::json Point(double x, double z);
  // Opens a page by name, as a dialog when its layout is a dialog, handing it the parameters.
  nlohmann::json Open(const std::string& page, const std::vector<std::string>& parameters);
  // The two-choice dialog with a question and two answers by text id, as its openers fill it.
  nlohmann::json Choice(const std::string& question, const std::string& first,
                        const std::string& second, bool close_shown);
  nlohmann::json Simulate(const std::string& request) const;
  nlohmann::json Audit();
  nlohmann::json Shot(const std::string& file);
  // The window's stand-in for the menus: computer against computer in a city, and the camera.
  nlohmann::json StartShowcase(int city);
  nlohmann::json Camera(int type);

  // Controls and the device: driver_touch.cpp, driver_sheets.cpp, driver_monkey.cpp.
  nlohmann::json Get(const std::string& control);
  nlohmann::json Tap(const std::string& control);
  nlohmann::json Drag(const std::string& control, double dx, double dy, double seconds);
  // The same at a point of the screen, in screen units with y upward.
  nlohmann::json TapAt(platform::Vec2 at);
  nlohmann::json DragAt(platform::Vec2 at, double dx, double dy, double seconds);
  nlohmann::json Key(int code);
  nlohmann::json Accept(const std::string& text);
  nlohmann::json Decline();
  nlohmann::json Monkey(int steps);
  // What the network match service would tell the game: "desktop" with [EVENT, P0, P1], or a
  // match manager callback by name with its arguments: driver_service.cpp.
  nlohmann::json Service(const std::string& what, const std::string& arguments);

  bool MatchRunning() const;
  // The screen point a table point shows at, at the height of the balls' centres; nothing when
  // the view does not show it.
  std::optional<platform::Vec2> ScreenOfTable(double x, double z) const;
  // Why the balls cannot be arranged or aimed at now, or nothing.
  std::optional<std::string> TableNotAtRest() const;
  // A touch that begins, moves along the way in even steps, one a frame, and ends with the last;
  // with no frames, a touch held for one frame. One frame runs after it ends.
  void Stroke(platform::Vec2 from, platform::Vec2 by, int frames);
  // Open and done with its opening animation.
  bool EasedIn(const std::string& page);
  engine::DesktopPhone& Phone() const;
  std::uint64_t Draw(std::uint64_t count) { return count == 0 ? 0 : monkey_random_() % count; }

  DesktopHost& host_;
  game::Game& game_;
  // Paced: each frame takes its real time, for a game that talks to other programs.
  bool paced_ = false;
  std::chrono::steady_clock::time_point next_frame_{};
  std::mt19937_64 monkey_random_;
  PictureTaker take_picture_;
  TextFit text_fits_;
  std::optional<Showcase> showcase_;
};

}  // namespace apps
