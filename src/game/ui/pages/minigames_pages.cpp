#include "game/ui/pages/pages.h"

namespace game {

void RegisterMiniGamePages(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
