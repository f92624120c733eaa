// The reward popups and the promoted games.

#include <memory>

#include "game/scripts/game.h"
#include "game/ui/controls/controls.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/reward_item.h"
#include "game/ui/pages/reward_pages.h"

namespace game {

// Each factory builds a new script object when called and holds the game by reference, so the game
// must outlive the registered factories.
void RegisterRewardPopups(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("pop_main", [&game] { return std::make_unique<PopMainPage>(game); });
  scripts.RegisterPageScript("pop_get", [&game] { return std::make_unique<PopGetPage>(game); });
  scripts.RegisterPageScript("pop_moregame",
                             [&game] { return std::make_unique<PopMoreGamePage>(game); });
  scripts.RegisterPageScript("getbox", [&game] { return std::make_unique<GetBoxPage>(game); });
  // Built once here and captured by value: the factory keeps its own copy after this function
  // returns and passes it to each row it makes.
  const WidgetServices services = WidgetServicesOf(game.host);
  scripts.RegisterControlScript("rewarditem",
                                [services] { return std::make_unique<RewardItem>(services); });
}

}  // namespace game
