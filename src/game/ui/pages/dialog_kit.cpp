#include "game/ui/pages/pages.h"

namespace game {

void RegisterDialogKit(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
