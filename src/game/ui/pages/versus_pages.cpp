// The versus screen: the search, the stakes, the result and the rematch.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterVersusPages(platform::UiScripts&, Game&) {}

}  // namespace game
