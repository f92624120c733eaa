#include "game/ui/pages/pages.h"

namespace game {

void RegisterShopPages(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
