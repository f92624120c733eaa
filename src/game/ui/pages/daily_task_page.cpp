#include "game/ui/pages/pages.h"

namespace game {

void RegisterDailyTaskPages(platform::UiScripts& /*scripts*/, Game& /*game*/) {}

}  // namespace game
