#pragma once
// Until the menus exist, the window shows matches between two computers, one city after another.
// They are played on one device, so they change nothing of the player's standing.

#include "game/scripts/game.h"

namespace apps {

class Showcase {
 public:
  explicit Showcase(game::Game& game) : game_(game) {}

  // Starts the next match once the last has ended and been seen; hands both sides to the computer.
  void Update(double dt);
  // Starts a match in `city` (1 to 7) now; false when there is no such city.
  bool Start(int city);

 private:
  void StartNext() { Start(city_ % kCities + 1); }

  static constexpr int kCities = 7;

  game::Game& game_;
  int city_ = 0;          // of the match under way, from 1; 0 before the first
  double ended_for_ = 0;  // seconds the last match has been over
};

}  // namespace apps
