/*
 * Ties two script names to factories that each make a fresh prize ring or mini-games page; the
 * page factory keeps a reference to game, which must outlive it.
 */
#include <memory>

#include "game/ui/controls/ring.h"
#include "game/ui/pages/minigames_page.h"
#include "game/ui/pages/pages.h"

namespace game {

void RegisterMiniGamePages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterControlScript("prizering", [] { return std::make_unique<PrizeRing>(); });
  scripts.RegisterPageScript("minigames", [&game] { return std::make_unique<MiniGames>(game); });
}

}  // namespace game
