// The chat phrases and the emoticon picker.

#include "game/ui/pages/pages.h"

namespace game {

void RegisterChatPages(platform::UiScripts&, Game&) {}

}  // namespace game
