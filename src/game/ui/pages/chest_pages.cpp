/*
 * Ties three page names to factories that build their scripts on request; the factories hold the
 * game by reference, so it must outlive them.
 */
#include "game/ui/pages/chest_pages.h"

#include <memory>

#include "game/ui/pages/pages.h"

namespace game {

void RegisterChestPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("buychest", [&game] { return std::make_unique<BuyChestPage>(game); });
  scripts.RegisterPageScript("chestopen",
                             [&game] { return std::make_unique<ChestOpenPage>(game); });
  scripts.RegisterPageScript("inventory",
                             [&game] { return std::make_unique<InventoryPage>(game); });
}

}  // namespace game
