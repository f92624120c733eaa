#pragma once
// Draws the UI's draw list over the bound framebuffer in few draw calls: panels from their skins by
// one shader, pictures and text from textures rasterised once and kept while they are used.
//
// Needs a current GLES 3 context for its whole life.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/draw_list.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace engine::render {

struct UiFrameStats {
  int draw_calls = 0;
  int quads = 0;
  int textures_made = 0;          // rasterised this frame
  std::size_t texture_bytes = 0;  // held after the frame
};

class UiRenderer {
 public:
  // `assets`: the root that image symbols' files are named from.
  UiRenderer(std::filesystem::path assets, platform::Log& log);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // False, with the compiler's words in `error`, when a program did not build.
  bool Ready(std::string& error) const;
  // Draws `list`, given in screen units over `screen` (y upward), onto the bound framebuffer of
  // `width` x `height` pixels, blended over what is there.
  void Draw(const ui::DrawList& list, platform::Vec2 screen, int width, int height);
  const UiFrameStats& LastFrame() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::render
