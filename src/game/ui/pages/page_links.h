#pragma once
// Buttons that lead to another page of the game. A build whose layout packages lack that page
// shows the button greyed, taking no touches, rather than let it lead nowhere.

#include <string_view>

#include "platform/ui.h"

namespace game {

class Game;

// Enables or greys a push button (or any control the page manager can enable).
void EnableLink(Game& game, platform::Control& button, bool enabled);

// Enables the button exactly when the page is installed; a missing button does nothing.
void LinkToPage(Game& game, platform::Control* button, std::string_view page);

// A panel that shows something and also leads to a page: without the page it stays bright but
// takes no touch, and the hint of where it leads is hidden.
void LinkPanelToPage(Game& game, platform::Control* panel, platform::Control* hint,
                     std::string_view page);

}  // namespace game
