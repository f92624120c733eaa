#pragma once
// The set-up of a spin lesson against a stand-in second player in the lesson room, shared by the
// info dialog's callbacks and the settings page's lesson launchers.

namespace game {

class Game;

inline constexpr int kTopspinLesson = 1;
inline constexpr int kBackspinLesson = 2;

// Sets up the lesson and starts loading its scene (the loading page opens).
void StartLesson(Game& game, int lesson);

}  // namespace game
