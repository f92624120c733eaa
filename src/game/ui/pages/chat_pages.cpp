// The chat phrases and the emoticon picker.

#include <memory>

#include "game/ui/pages/chat_talkbox.h"
#include "game/ui/pages/pages.h"

namespace game {

void RegisterChatPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("talkbox", [&game] { return std::make_unique<TalkBoxPage>(game); });
}

}  // namespace game
