#pragma once
// An OpenGL ES 3.0 context on SDL2, in a real window or, under SDL_VIDEODRIVER=offscreen, in a
// hidden one that only ever draws into framebuffers. The context lives as long as this object;
// every GL object of the renderer must be destroyed before it.

#include <SDL.h>

#include <memory>
#include <string>

namespace engine::render {

struct ContextOptions {
  int width = 1280, height = 720;  // of the window, pixels
  bool visible = false;            // a visible window is also resizable and high-DPI
  std::string title = "Baize";
};

class GlContext {
 public:
  // Empty, with the reason in `error`, when no window or no GLES 3 context can be made.
  static std::unique_ptr<GlContext> Create(const ContextOptions& options, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* Window() const { return window_; }
  // Shows the default framebuffer of the window.
  void Present() const { SDL_GL_SwapWindow(window_); }

 private:
  GlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

  SDL_Window* window_;
  SDL_GLContext context_;
};

}  // namespace engine::render
