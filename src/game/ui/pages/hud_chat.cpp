// The chat and emoticon bubbles over the player cards. Payloads may come from the peer; they are
// read by the one reader of chat payloads, which gives plain text or nothing for anything that is
// not a well-formed phrase or emoticon.

#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/chat_payload.h"
#include "game/ui/pages/hud_page.h"

namespace game {
namespace {

constexpr const char* kEmoticonPage = "bqb";

}  // namespace

void HudPage::OpenBubble(int side, bool text) {
  Bubble& bubble = bubbles_[static_cast<std::size_t>(side - 1)];
  Show(bubble.text_frame, text);
  Show(bubble.emoticon_frame, !text);
  if (bubble.talk == nullptr) return;
  bubble.talk->SetVisible(true);
  bubble.talk->PlayAnimation("ani_talk", false);
}

void HudPage::Talk(std::string_view payload, int side) {
  if (side != 1 && side != 2) return;
  const ChatText line = ReadChatPayload(payload);
  if (line.Empty()) return;
  Bubble& bubble = bubbles_[static_cast<std::size_t>(side - 1)];
  if (bubble.text != nullptr) ShowChatLine(*bubble.text, line);
  OpenBubble(side, true);
}

void HudPage::HideBorrowedEmoticons() {
  for (const auto& set : m_win_emotions) {
    for (platform::Control* window : set) {
      if (window != nullptr) window->SetVisible(false);
    }
  }
}

void HudPage::Emoticon(std::string_view emoticon, int side) {
  if (side != 1 && side != 2) return;
  game_.audio.PlaySound("achiv");
  OpenBubble(side, false);
  HideBorrowedEmoticons();
  platform::Control* holder = bubbles_[static_cast<std::size_t>(side - 1)].emoticon;
  if (holder == nullptr) return;
  holder->SetSymbol("");
  const std::optional<EmoticonPick> pick = ReadEmoticon(emoticon);
  if (!pick) return;
  if (pick->set == EMOTICON_STATIC) {
    holder->SetSymbol("dadot" + std::to_string(pick->index));
    return;
  }
  const auto set = static_cast<std::size_t>(pick->set - 1);
  const auto k = static_cast<std::size_t>(pick->index - 1);
  if (set >= m_win_emotions.size() || k >= m_win_emotions[set].size() ||
      m_win_emotions[set][k] == nullptr)
    return;
  platform::Page* windows = game_.ui.GetPage(kEmoticonPage);
  if (windows == nullptr) return;
  // The one set of windows moves to this bubble, with only the chosen one shown.
  holder->EmbedPage(*windows);
  platform::Control* window = m_win_emotions[set][k];
  window->SetClientPosition({0, 0});
  window->SetVisible(true);
  window->PlayAnimation(pick->animation, true);
}

}  // namespace game
