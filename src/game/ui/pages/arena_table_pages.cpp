// The arena table room, its ranking panel and the ranking reward dialog.

#include <memory>

#include "game/ui/pages/arena_ranking.h"
#include "game/ui/pages/arena_table.h"
#include "game/ui/pages/pages.h"

namespace game {

// The lambdas that take the game keep a reference, so it must outlive the registrations. Each call
// builds a fresh script and hands over its ownership. The name arena_ranking serves twice, as a
// page script and as a control script.
void RegisterArenaTablePages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("arena_inside",
                             [&game] { return std::make_unique<ArenaTablePage>(game); });
  scripts.RegisterPageScript("arena_ranking", [] { return std::make_unique<ArenaRankingPage>(); });
  scripts.RegisterControlScript("arena_ranking",
                                [&game] { return std::make_unique<ArenaRankingList>(game); });
  scripts.RegisterPageScript("rewards",
                             [&game] { return std::make_unique<ArenaRewardPage>(game); });
}

}  // namespace game
