// The mode hub and the city selection.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterModePages(platform::UiScripts&, Game&) {}

}  // namespace game
