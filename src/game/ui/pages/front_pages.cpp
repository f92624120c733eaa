#include "game/ui/pages/pages.h"

namespace game {

void RegisterFrontPages(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
