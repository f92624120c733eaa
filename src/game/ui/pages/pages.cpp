/*
 * Passes one script registry and one Game through the registration of each part, and lists the
 * layout packages to load.
 */
#include "game/ui/pages/pages.h"

namespace game {

// A new part needs its call added here besides its declaration in the header; declaring it alone
// registers nothing.
void RegisterPages(platform::UiScripts& scripts, Game& game) {
  RegisterDialogKit(scripts, game);
  RegisterFrontPages(scripts, game);
  RegisterHudPages(scripts, game);
  RegisterShotControls(scripts, game);
  RegisterMatchEndPages(scripts, game);
  RegisterVersusPages(scripts, game);
  RegisterChatPages(scripts, game);
  RegisterModePages(scripts, game);
  RegisterRewardPopups(scripts, game);
  RegisterSettingsPages(scripts, game);
  RegisterBarPages(scripts, game);
  RegisterProfilePages(scripts, game);
  RegisterShopPages(scripts, game);
  RegisterShopPopups(scripts, game);
  RegisterCueCarePages(scripts, game);
  RegisterChestPages(scripts, game);
  RegisterMiniGamePages(scripts, game);
  RegisterDailyTaskPages(scripts, game);
  RegisterGiftPages(scripts, game);
  RegisterArenaTablePages(scripts, game);
  RegisterArenaLobbyPages(scripts, game);
  RegisterArenaHallPages(scripts, game);
  RegisterBoardPages(scripts, game);
  RegisterTournamentPages(scripts, game);
  RegisterLanPages(scripts, game);
  RegisterCreateLanPages(scripts, game);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string_view>& PagePackages() {
  static const std::vector<std::string_view> packages = {"ui/pool", "ui/adpop/moregame"};
  return packages;
}

}  // namespace game
