// The mode hub and the city selection.

#include <memory>

#include "game/ui/pages/city_page.h"
#include "game/ui/pages/mode_hub.h"
#include "game/ui/pages/pages.h"

namespace game {

void RegisterModePages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("gamemodel", [&game] { return std::make_unique<ModeHub>(game); });
  scripts.RegisterPageScript("level", [&game] { return std::make_unique<CityPage>(game); });
}

}  // namespace game
