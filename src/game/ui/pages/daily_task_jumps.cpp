// Where a daily task sends the player. Each place applies its own gates (coins, level,
// connection) when the player gets there; nothing is checked here.

#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/city_page.h"
#include "game/ui/pages/daily_task_page.h"
#include "game/ui/pages/mode_hub.h"
#include "game/ui/pages/shop_kit.h"

namespace game {
namespace {

constexpr std::string_view kCityPage = "level";
constexpr std::string_view kModeHub = "gamemodel";
constexpr std::string_view kArenaPage = "in_out_room";
constexpr std::string_view kMiniGamesPage = "minigames";
constexpr double kArenaEntering = 1;
// The mini-games page's tabs.
constexpr double kWheelTab = 1;
constexpr double kChestTab = 3;
// The shop's cue list of the cues the player owns or rents, where a cue is upgraded.
constexpr int kOwnCueList = 4;

void OpenCities(Game& game) {
  game.g_gamemodel = G_MODE_PK;
  game.ui.OpenWindow(kCityPage);
}

// The mode hub's own road to the arena: the lobby is asked for its rooms, and the waiting page
// enters it.
void OpenArena(Game& game) {
  game.g_gamemodel = G_MODE_ARENA;
  if (MatchLobby* lobby = LobbyOf(game, "daily_task"))
    lobby->RequestLobbyRoomCount(game.record_userdata.data.serverip, game.channel.m_channel);
  game.ui.OpenWindow(kArenaPage, kArenaEntering);
}

void OpenCueShop(Game& game, bool own_cues) {
  game.ui.OpenWindow(kModeHub);
  if (own_cues) {
    if (auto* shop = game.ui.Script<ShopCueList>(kShopPage)) shop->SetCueType(kOwnCueList);
  }
  OpenShop(game, SHOP_CUES, platform::Layer::kWindow);
}

}  // namespace

void GoToTask(Game& game, GoTo place) {
  game.ui.CloseAll();
  switch (place) {
    case GO_TO_PK:
      OpenCities(game);
      return;
    case GO_TO_ARENA:
      OpenArena(game);
      return;
    case GO_TO_CUESTORE:
      OpenCueShop(game, false);
      return;
    case GO_TO_SPIN:
      game.ui.OpenWindow(kMiniGamesPage, kWheelTab);
      return;
    case GO_TO_UPGRADE:
      OpenCueShop(game, true);
      return;
    case GO_TO_CHEST:
      game.ui.OpenWindow(kMiniGamesPage, kChestTab);
      return;
    case GO_TO_PK_CITY:
      OpenCities(game);
      if (auto* cities = game.ui.Script<CityPage>(kCityPage)) cities->ScrollToCity();
      return;
  }
  game.host.log.Print("daily_task: no place for go-to code " + std::to_string(int(place)));
}

}  // namespace game
