#include "game/ui/pages/pages.h"

namespace game {

void RegisterPages(platform::UiScripts& scripts, Game& game) {
  RegisterDialogKit(scripts, game);
  RegisterFrontPages(scripts, game);
}

const std::vector<std::string_view>& PagePackages() {
  static const std::vector<std::string_view> packages = {"ui/pool", "ui/dialogs", "ui/front",
                                                         "ui/adpop/moregame"};
  return packages;
}

}  // namespace game
