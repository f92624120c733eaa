// The in-match screen "game" with the emoticon windows "bqb" and the pointing hand "ani_hand".

#include "game/ui/pages/pages.h"

namespace game {

void RegisterHudPages(platform::UiScripts&, Game&) {}

}  // namespace game
