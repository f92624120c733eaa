// Where a daily task sends the player. Each place applies its own gates (coins, level,
// connection) when the player gets there; only whether its page is installed is checked here.

#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/city_page.h"
#include "game/ui/pages/daily_task_page.h"
#include "game/ui/pages/mode_hub.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/match_lobby.h"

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
  if (platform::MatchLobby* lobby = LobbyOf(game, "daily_task"))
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

// The page each place opens.
std::string_view PageOf(GoTo place) {
  switch (place) {
    case GO_TO_PK:
    case GO_TO_PK_CITY:
      return kCityPage;
    case GO_TO_ARENA:
      return kArenaPage;
    case GO_TO_CUESTORE:
    case GO_TO_UPGRADE:
      return kShopPage;
    case GO_TO_SPIN:
    case GO_TO_CHEST:
      return kMiniGamesPage;
  }
  return {};
}

}  // namespace

bool CanGoTo(Game& game, GoTo place) {
  const std::string_view page = PageOf(place);
  return !page.empty() && game.host.ui.HasPage(page);
}

void GoToTask(Game& game, GoTo place) {
  if (PageOf(place).empty()) {
    game.host.log.Print("daily_task: no place for go-to code " + std::to_string(int(place)));
    return;
  }
  if (!CanGoTo(game, place)) return;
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
}

}  // namespace game
