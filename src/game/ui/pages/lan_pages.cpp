/*
 * Ties three script names to factories; each holds the game by reference, so the game must outlive
 * every script made through them.
 */
#include "game/ui/pages/lan_pages.h"

#include <memory>

#include "game/ui/pages/pages.h"

namespace game {

void RegisterLanPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("lobby", [&game] { return std::make_unique<LanLobby>(game); });
  scripts.RegisterPageScript("room", [&game] { return std::make_unique<LanRoom>(game); });
  scripts.RegisterControlScript("roominfo", [&game] { return std::make_unique<LanRoomRow>(game); });
}

}  // namespace game
