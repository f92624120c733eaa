// The page scripts of the top bar and the notice strip.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterBarPages(platform::UiScripts&, Game&) {}

}  // namespace game
