/*
 * Turns SDL events into touches, key codes and background changes for the host. Take() sorts the
 * events, and positions go through Touch(), which turns y upward using the screen height that
 * FitScreen() last set, so that size has to follow the window's. A finger keeps one touch id from
 * down to up, and the mouse counts as a touch only while its left button is held. Keys are passed
 * on when released, not when pressed.
 */
#include "apps/baize/window_input.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace apps {
namespace {

constexpr int kMouseTouch = 0;  // the mouse's touch id; fingers take the ids after it
constexpr int kFirstFunctionKey = 112;
constexpr int kEqualsKey = 187;

}  // namespace

int KeyCodeOf(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return platform::kKeyBack;
  // SDL's letter codes are the lower-case characters in order, so c gives 'A' + 2 = 67. Digits are
  // already their own character codes, and F5 gives 112 + 4 = 116.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return key;
  if (key >= SDLK_F1 && key <= SDLK_F12) return kFirstFunctionKey + (key - SDLK_F1);
  if (key == SDLK_EQUALS) return kEqualsKey;
  return 0;
}

bool WindowAway(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void WindowInput::FitScreen() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width <= 0 || height <= 0) return;  // minimised
  const platform::Vec2 size{static_cast<double>(width), static_cast<double>(height)};
  // An unchanged size is neither set nor logged again.
  if (host_.Ui().ScreenSize() == size) return;
  host_.Ui().SetScreenSize(size);
  if (host_.OnTestChannel())
    host_.Log().Print("input: screen " + std::to_string(width) + "x" + std::to_string(height));
}

void WindowInput::Touch(platform::TouchKind kind, int id, double x_points, double y_points) {
  const platform::Vec2 screen = host_.Ui().ScreenSize();
  // On a screen 720 high, a point 100 below the top gets y 620.
  const double y = screen.y - y_points;
  if (host_.OnTestChannel()) {
    const char* what = kind == platform::TouchKind::kBegin  ? "begin"
                       : kind == platform::TouchKind::kMove ? "move"
                                                            : "end";
    char line[96];
    std::snprintf(line, sizeof line, "input: touch %d %s %.0f,%.0f", id, what, x_points, y);
    host_.Log().Print(line);
  }
  host_.Ui().Touch(kind, id, x_points, y);
}

// Gives a finger already down the id it has, and a new one the lowest free id from 1. With 1 and 3
// in use the next finger gets 2, so ids stay small however large SDL's own are.
int WindowInput::FingerId(SDL_FingerID finger) {
  const auto found = fingers_.find(finger);
  if (found != fingers_.end()) return found->second;
  int id = kMouseTouch + 1;
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [id](const auto& entry) { return entry.second == id; }))
    ++id;
  fingers_[finger] = id;
  return id;
}

bool WindowInput::Take(const SDL_Event& event) {
  using platform::TouchKind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A finger's touch also arrives as a mouse click; it is taken as the finger.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return true;
      // Moves and releases count only after a press seen here. A press that a device sheet took
      // never arrives, so its release must not end a touch that did not begin.
      mouse_down_ = true;
      Touch(TouchKind::kBegin, kMouseTouch, event.button.x, event.button.y);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return true;
      Touch(TouchKind::kMove, kMouseTouch, event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouse_down_)
        return true;
      mouse_down_ = false;
      Touch(TouchKind::kEnd, kMouseTouch, event.button.x, event.button.y);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = 0, height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      const double x = event.tfinger.x * width, y = event.tfinger.y * height;
      if (event.type == SDL_FINGERDOWN) {
        Touch(TouchKind::kBegin, FingerId(event.tfinger.fingerId), x, y);
      } else if (const auto found = fingers_.find(event.tfinger.fingerId);
                 found != fingers_.end()) {
        // Copied out because erase() invalidates `found`. A finger that is not in the map, such as
        // one whose start a sheet took, is ignored until it goes down again.
        const int id = found->second;
        if (event.type == SDL_FINGERUP) fingers_.erase(found);
        Touch(event.type == SDL_FINGERUP ? TouchKind::kEnd : TouchKind::kMove, id, x, y);
      }
      return true;
    }
    case SDL_KEYUP:
      // A code of 0 marks a key that no page knows; it is dropped here, though the event still
      // counts as taken.
      if (const int code = KeyCodeOf(event.key.keysym.sym); code != 0) {
        if (host_.OnTestChannel()) host_.Log().Print("input: key " + std::to_string(code));
        host_.KeyUp(code);
      }
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          FitScreen();
          break;
        // The flags tell the state after the event, whichever of these a window manager sends.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          host_.SetAppAway(WindowAway(window_));
          break;
        default:
          break;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace apps
