// The info dialog's named callbacks: the flows that run once its button is pressed.

#include <string>

#include "game/scripts/game.h"
#include "game/ui/pages/dialog_kit.h"
#include "game/ui/pages/dialog_lesson.h"
#include "platform/phone.h"

namespace game {
namespace {

constexpr const char* kHudPage = "game";
constexpr int kFirstCity = 1;
// Coins a first-time player must hold above this for the tutorial to lead straight into a duel.
constexpr long long kDuelAfterTutorialCoins = 150;

// A page's script as an interface it offers, or nullptr with one log line: the page manager
// writes it for a missing page, this for a page that offers something else.
template <typename Interface>
Interface* Offering(Game& game, std::string_view page_name, std::string_view what) {
  platform::Page* page = game.ui.GetPage(page_name);
  if (page == nullptr) return nullptr;
  auto* script = dynamic_cast<Interface*>(&page->Script());
  if (script == nullptr) {
    game.host.log.Print("info: page " + std::string(page_name) + " offers no " + std::string(what));
  }
  return script;
}

void LeaveMatch(Game& game) {
  game.game_mgr.StopGame();
  game.ui.Close(kHudPage);
}

}  // namespace

void InfoBoxPage::tutorial_over() {
  LeaveMatch(game_);
  if (game_.record_userdata.IsTutorialDone() ||
      game_.currency.GetCash() <= kDuelAfterTutorialCoins) {
    game_.record_userdata.SetTutorialDone();
    game_.ui.OpenWindow("gamemodel");
    return;
  }
  game_.g_gamemodel = G_MODE_PK;
  if (auto* city = Offering<CityEntry>(game_, "level", "city entry")) {
    city->InitLevelData();
    city->EnterLevel(kFirstCity);
  }
  game_.record_userdata.SetTutorialDone();
  game_.EventNotice("tutorial_done");
}

void InfoBoxPage::training_over() {
  LeaveMatch(game_);
  game_.ui.OpenWindow("mainmenu");
}

void InfoBoxPage::func_topspin_to_backspin() {
  LeaveMatch(game_);
  StartLesson(game_, kBackspinLesson);
}

void InfoBoxPage::func_lose_to_tut() {
  game_.ui.Close("vs");
  StartLesson(game_, kTopspinLesson);
}

void InfoBoxPage::QuitArena() {
  if (auto* table = Offering<ArenaTableExit>(game_, "arena_inside", "way to leave the table"))
    table->Quitarena_inside();
}

void InfoBoxPage::UpdateGame() {
  game_.host.phone.Request(platform::SystemEvent::SE_UPDATE_GAME);
}

}  // namespace game
