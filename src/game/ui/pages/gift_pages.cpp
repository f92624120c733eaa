#include "game/ui/pages/pages.h"

namespace game {

void RegisterGiftPages(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
