#pragma once
// The window's input for the game: the mouse and fingers as touches in the UI's screen units (y
// upward), keys by the codes the pages know.

#include <SDL.h>

#include <map>

#include "apps/baize/desktop_host.h"

namespace apps {

// The pages' code of a key: letters and digits as their upper-case character, F1 to F12 from 112,
// '=' 187, the back key (Escape, or a phone's back button) 27; 0 for a key no page knows.
int KeyCodeOf(SDL_Keycode key);

// The window is minimised or hidden: the app is in the background, as a phone's app that the
// player has switched away from.
bool WindowAway(SDL_Window* window);

class WindowInput {
 public:
  WindowInput(SDL_Window* window, DesktopHost& host) : window_(window), host_(host) {}

  // Hands an event to the game; false when it is none of the input's. A window minimised or
  // hidden, and shown again, is the app going to the background and coming back.
  bool Take(const SDL_Event& event);
  // The window's size in the UI's screen units (its size in points).
  void FitScreen();

 private:
  void Touch(platform::TouchKind kind, int id, double x_points, double y_points);
  int FingerId(SDL_FingerID finger);

  SDL_Window* window_;
  DesktopHost& host_;
  bool mouse_down_ = false;
  std::map<SDL_FingerID, int> fingers_;  // a finger's touch id while it is down
};

}  // namespace apps
