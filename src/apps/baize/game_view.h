#pragma once
// What the player sees of the game: the match's table in the room of its level, seen through the
// view the host keeps, and the open pages over it. The window shows it; the driver reads it back.
//
// Needs a current GLES 3 context for its whole life.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/baize/desktop_host.h"
#include "engine/render/ball_spin.h"
#include "engine/render/frame_target.h"
#include "engine/render/table_renderer.h"
#include "engine/render/ui_renderer.h"

namespace apps {

// Time spent on the last frame's parts, in milliseconds of this thread's clock.
struct ViewTimes {
  double table_ms = 0;  // the 3-D pass, issued
  double ui_ms = 0;     // building and issuing the UI's draw list
};

class GameView {
 public:
  GameView(DesktopHost& host, const std::filesystem::path& assets);
  ~GameView();
  GameView(const GameView&) = delete;
  GameView& operator=(const GameView&) = delete;

  // False, with the reason in `error`, when a shader did not build.
  bool Ready(std::string& error) const;
  // Draws the frame at `width` x `height` pixels, the balls turned on by `dt` seconds.
  void Draw(double dt, int width, int height);
  // The last frame, top row first, 4 bytes a pixel (RGBA).
  std::vector<std::uint8_t> ReadRgba() const;
  // Copies the last frame to the window's framebuffer of that size.
  void Present(int width, int height) const;
  int Width() const { return target_ ? target_->Width() : 0; }
  int Height() const { return target_ ? target_->Height() : 0; }
  const ViewTimes& Times() const { return times_; }

 private:
  // Makes the table renderer and the frame target fit the level and the size asked for.
  void Prepare(int width, int height);

  DesktopHost& host_;
  std::unique_ptr<engine::render::TableRenderer> table_;
  std::unique_ptr<engine::render::FrameTarget> target_;
  engine::render::UiRenderer ui_;
  engine::render::BallSpin spin_;
  std::string room_;
  ViewTimes times_;
};

}  // namespace apps
