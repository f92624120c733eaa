// The power bar, the fine-aim wheel and the spin picker.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterShotControls(platform::UiScripts&, Game&) {}

}  // namespace game
