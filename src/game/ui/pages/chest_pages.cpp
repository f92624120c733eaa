#include "game/ui/pages/pages.h"

namespace game {

void RegisterChestPages(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
