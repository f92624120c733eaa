// The versus screen: the search, the stakes, the result and the rematch.

#include <memory>

#include "game/ui/pages/pages.h"
#include "game/ui/pages/versus_page.h"

namespace game {

void RegisterVersusPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("vs", [&game] { return std::make_unique<VersusScreen>(game); });
}

}  // namespace game
