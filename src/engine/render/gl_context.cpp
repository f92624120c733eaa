#include "engine/render/gl_context.h"

#include <cstdlib>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace engine::render {
namespace {

constexpr const char* kNoDisplay = "no display to open it on; is DISPLAY or WAYLAND_DISPLAY set?";

// With no display to reach, SDL falls back to drawing off the screen; a window the player is
// meant to see must then fail, unless that driver was asked for by name.
bool FellBackOffScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const std::string_view chosen = driver;
  if (chosen != "offscreen" && chosen != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked == nullptr || chosen != asked;
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps some memory for the life of the process, and unloads itself when the
// context goes. LeakSanitizer reports at exit, when the driver's frames no longer have a library
// to be named by, so no suppression could tell them from ours. In a sanitizer build the driver's
// libraries therefore stay mapped until the process ends.
void KeepDriverMapped() {
  std::vector<std::string> driver;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/dri/") != std::string_view::npos ||
            name.find("_mesa.so") != std::string_view::npos ||
            name.find("libgallium") != std::string_view::npos)
          static_cast<std::vector<std::string>*>(out)->emplace_back(name);
        return 0;
      },
      &driver);
  for (const std::string& name : driver)
    dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepDriverMapped() {}
#endif

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const ContextOptions& options, std::string& error) {
  // Without a display named, SDL's probing of every driver only adds its own complaints: a
  // window fails at once, and pictures are drawn off the screen.
  if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY") && !Named("SDL_VIDEODRIVER")) {
    if (options.visible) {
      error = kNoDisplay;
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (options.visible && FellBackOffScreen()) {
    error = kNoDisplay;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A window the player sees may take any size and gives all of a high-density screen's pixels.
  const Uint32 flags =
      SDL_WINDOW_OPENGL |
      (options.visible ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI
                       : SDL_WINDOW_HIDDEN);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (!window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  KeepDriverMapped();
  SDL_GL_SetSwapInterval(options.visible ? 1 : 0);
  return std::unique_ptr<GlContext>(new GlContext(window, context));
}

GlContext::~GlContext() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::render
