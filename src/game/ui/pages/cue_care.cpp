/*
 * Registers the factory that makes a CueCarePage for "cueupdate", holding the game by reference.
 */
#include <memory>

#include "game/ui/pages/cue_care_page.h"
#include "game/ui/pages/pages.h"

namespace game {

void RegisterCueCarePages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("cueupdate", [&game] { return std::make_unique<CueCarePage>(game); });
}

}  // namespace game
