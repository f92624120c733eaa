#include "game/ui/pages/pages.h"

namespace game {

void RegisterShopPopups(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
