// The page scripts of the top bar and the notice strip.

#include <memory>

#include "game/ui/pages/notice_strip_page.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/top_bar.h"

namespace game {

void RegisterBarPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("public_bar", [&game] { return std::make_unique<TopBar>(game); });
  scripts.RegisterPageScript("notice", [&game] { return std::make_unique<NoticeStripPage>(game); });
  scripts.RegisterControlScript("public_bar_link", [] { return std::make_unique<TopBarLink>(); });
}

}  // namespace game
