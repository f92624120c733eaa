// The page scripts of the profile, the player card and the achievements, the level-up dialog and
// the VIP pages.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterProfilePages(platform::UiScripts&, Game&) {}

}  // namespace game
