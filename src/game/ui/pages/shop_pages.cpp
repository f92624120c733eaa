// The page script of the shop.

#include <memory>

#include "game/ui/pages/pages.h"
#include "game/ui/pages/shop_page.h"

namespace game {

void RegisterShopPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("iapshop", [&game] { return std::make_unique<ShopPage>(game); });
}

}  // namespace game
