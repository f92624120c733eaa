#include "game/ui/pages/pages.h"

namespace game {

void RegisterCueCarePages(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
