// The end of a match (result flow, result and leave dialogs) and the loading page.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterMatchEndPages(platform::UiScripts&, Game&) {}

}  // namespace game
