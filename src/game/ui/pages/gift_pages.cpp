// The page scripts of the login gift and the gift packs.

#include <memory>

#include "game/ui/pages/gift_day.h"
#include "game/ui/pages/gift_pack.h"
#include "game/ui/pages/gift_shop.h"
#include "game/ui/pages/pages.h"

namespace game {

void RegisterGiftPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("giftday", [&game] { return std::make_unique<GiftDayPage>(game); });
  scripts.RegisterPageScript("giftshop", [&game] { return std::make_unique<GiftShopPage>(game); });
  scripts.RegisterPageScript("public_pack", [&game] { return std::make_unique<PackPanel>(game); });
}

}  // namespace game
