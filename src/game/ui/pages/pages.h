#pragma once
// The game's pages: each part of the game registers its page scripts under the names its layouts
// give them, and names the layout packages that hold its pages.

#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace game {

class Game;

// Every page script of the game.
void RegisterPages(platform::UiScripts& scripts, Game& game);

// The layout packages, folders under the assets' "ui", loaded at start-up in this order.
const std::vector<std::string_view>& PagePackages();

// Each part's own registration, in the file of its pages.
void RegisterDialogKit(platform::UiScripts& scripts, Game& game);
void RegisterFrontPages(platform::UiScripts& scripts, Game& game);
void RegisterHudPages(platform::UiScripts& scripts, Game& game);
void RegisterShotControls(platform::UiScripts& scripts, Game& game);
void RegisterMatchEndPages(platform::UiScripts& scripts, Game& game);
void RegisterVersusPages(platform::UiScripts& scripts, Game& game);
void RegisterChatPages(platform::UiScripts& scripts, Game& game);
void RegisterModePages(platform::UiScripts& scripts, Game& game);
void RegisterRewardPopups(platform::UiScripts& scripts, Game& game);
void RegisterSettingsPages(platform::UiScripts& scripts, Game& game);
void RegisterBarPages(platform::UiScripts& scripts, Game& game);
void RegisterProfilePages(platform::UiScripts& scripts, Game& game);
void RegisterShopPages(platform::UiScripts& scripts, Game& game);
void RegisterShopPopups(platform::UiScripts& scripts, Game& game);
void RegisterCueCarePages(platform::UiScripts& scripts, Game& game);
void RegisterChestPages(platform::UiScripts& scripts, Game& game);
void RegisterMiniGamePages(platform::UiScripts& scripts, Game& game);
void RegisterDailyTaskPages(platform::UiScripts& scripts, Game& game);
void RegisterGiftPages(platform::UiScripts& scripts, Game& game);
void RegisterArenaTablePages(platform::UiScripts& scripts, Game& game);
void RegisterArenaLobbyPages(platform::UiScripts& scripts, Game& game);
void RegisterArenaHallPages(platform::UiScripts& scripts, Game& game);
void RegisterBoardPages(platform::UiScripts& scripts, Game& game);
void RegisterTournamentPages(platform::UiScripts& scripts, Game& game);
void RegisterLanPages(platform::UiScripts& scripts, Game& game);
void RegisterCreateLanPages(platform::UiScripts& scripts, Game& game);

}  // namespace game
