// The page scripts of the settings page with its lesson launchers, and the small system dialogs.

#include <memory>

#include "game/ui/pages/option_page.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/system_dialogs.h"

namespace game {

// Ties page script names to factories, each of which makes a new script object per call. The names
// have to match those the pages ask for. The factories keep a reference to the game, which must
// therefore outlive them.
void RegisterSettingsPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("option", [&game] { return std::make_unique<OptionPage>(game); });
  scripts.RegisterPageScript("gonggao",
                             [&game] { return std::make_unique<AnnouncementDialog>(game); });
  scripts.RegisterPageScript("icloud", [&game] { return std::make_unique<CloudDialog>(game); });
  scripts.RegisterPageScript("pinglun", [&game] { return std::make_unique<RateDialog>(game); });
  scripts.RegisterPageScript("general", [&game] { return std::make_unique<GeneralPage>(game); });
  scripts.RegisterPageScript("general_three",
                             [&game] { return std::make_unique<GeneralThreePage>(game); });
  // The login page is built without the game, so its factory captures nothing.
  scripts.RegisterPageScript("login", [] { return std::make_unique<LoginPage>(); });
}

}  // namespace game
