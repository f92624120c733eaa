#pragma once
// What the first-play tutorial and the spin lessons add to the game: their graph node kinds and
// scene entity classes, registered once at start-up, and the info dialog they open.

#include <optional>
#include <string_view>

namespace game {

class Game;

// Registers "ent_tutorial", "ent_tutorial_text", "ent_training_topspin", "ent_training_backspin"
// and "ent_text" with the graphs, and "ent_area_trigger" and "area_trigger" with the scene.
void RegisterLessonKinds(Game& game);

// Opens the info dialog "info" on the window layer with its three texts; the button runs the named
// callback once, or only closes the dialog when none is given.
void OpenLessonDialog(Game& game, std::string_view title, std::string_view content,
                      std::string_view button, std::optional<std::string_view> callback = {});

}  // namespace game
