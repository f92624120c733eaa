// The reward popups and the promoted games.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterRewardPopups(platform::UiScripts&, Game&) {}

}  // namespace game
