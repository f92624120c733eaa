// The page scripts of the profile, the player card and the achievements, the level-up dialog and
// the VIP pages.

#include <memory>

#include "game/ui/pages/levelup_dialog.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/profile_card.h"
#include "game/ui/pages/profile_page.h"
#include "game/ui/pages/vip_pages.h"

namespace game {

void RegisterProfilePages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("userinfo", [&game] { return std::make_unique<ProfilePage>(game); });
  scripts.RegisterPageScript("userinfo_",
                             [&game] { return std::make_unique<PlayerCardPage>(game); });
  scripts.RegisterPageScript("changehead",
                             [&game] { return std::make_unique<ChangeHeadPage>(game); });
  scripts.RegisterPageScript("levelup", [&game] { return std::make_unique<LevelUpDialog>(game); });
  scripts.RegisterPageScript("vipbox", [&game] { return std::make_unique<VipPage>(game); });
  scripts.RegisterPageScript("vipup", [&game] { return std::make_unique<VipUpDialog>(game); });
}

}  // namespace game
