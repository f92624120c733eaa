// The page scripts of the settings page with its lesson launchers, and the small system dialogs.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterSettingsPages(platform::UiScripts&, Game&) {}

}  // namespace game
