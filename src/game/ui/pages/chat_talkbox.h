#pragma once
// The chat dialog "talkbox": a ready phrase, a typed line or an emoticon for the opponent, and the
// match's chat history. Three tabs: phrases, emoticons (two animated sets are bought with
// crystals) and the history. Sending a line is the match manager's Talk; the dialog sends
// emoticons itself. Rows and emoticon buttons are made once and kept for the run.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/scripts/match/match_end.h"
#include "game/scripts/match/peer_commands.h"
#include "game/scripts/records/user_data.h"
#include "game/ui/page_script.h"

namespace game {

class Game;

class TalkBoxPage final : public ScriptedPage<TalkBoxPage>, public ChatLines, public ChatHistory {
 public:
  static constexpr int kTabPhrases = 1, kTabEmoticons = 2, kTabHistory = 3;
  static constexpr double kUnlockPrice = 80;  // crystals for one animated set

  // One line of the history.
  struct ChatEntry {
    std::string text;  // the payload
    bool bself = false;
    int head = 0;  // head number of the speaker
  };

  explicit TalkBoxPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  void InsertMessage(std::string_view payload, bool own) override;
  void ClearHistory() override;

  // Fills the current tab.
  void UpdateInfo();
  void UpdateType1();
  void UpdateType2();
  void UpdateType3();

  int m_type = kTabPhrases;
  static constexpr int m_maxtype = 3;
  std::vector<ChatEntry> m_message;  // oldest first; the match's end empties it

 private:
  using Value = platform::Value;
  int Event_Rbtn(std::string_view message, const Value& p0, const Value& p1);
  int Event_Close(std::string_view message, const Value& p0, const Value& p1);
  int Event_EditText(std::string_view message, const Value& p0, const Value& p1);
  int Event_DefaultText(std::string_view message, const Value& p0, const Value& p1);
  int Event_SendEmotion(std::string_view message, const Value& p0, const Value& p1);
  int Event_AniEmotion(std::string_view message, const Value& p0, const Value& p1);
  int Event_SendGirlEmotion(std::string_view message, const Value& p0, const Value& p1);
  int Event_UnlockAniEmotion(std::string_view message, const Value& p0, const Value& p1);
  int Event_UnlockGirlEmotion(std::string_view message, const Value& p0, const Value& p1);

  // An animated set by its number, 1 or 2: its lock flag in the record and its controls.
  struct AnimatedSet {
    bool UserData::*locked;
    const char* button;  // the template of its emoticon buttons
    const char* icon;    // the icon child of a button
    const char* holder;  // holders are this followed by 1 to 8 and `suffix`
    const char* suffix;
    const char* cover;  // shown while the set is locked
    const char* owned;  // shown once it is bought
    const char* price;
    int first_icon;  // the first set's icons are "emotion_ani" 1 to 8, the second's 9 to 16
  };
  static const std::array<AnimatedSet, 2>& Sets();

  platform::Control* Find(std::string_view name);
  void BuildEmoticons();
  void ShowSetState(int set);
  void EnableSet(int set, bool enabled);
  void Unlock(int set);
  void SendEmoticon(int set, const Value& id);
  void Close();
  int OpponentHead() const;

  Game& game_;
  platform::Page* page_ = nullptr;
  std::array<platform::Control*, m_maxtype> m_rbtn{};
  std::array<platform::Control*, m_maxtype> m_wintype{};
  std::vector<platform::Control*> m_deftext_item;  // phrase rows, in phrase order
  std::vector<platform::Control*> m_msg_item;      // history rows, reused by position
  // The emoticon buttons of the two animated sets.
  std::array<std::vector<platform::Control*>, 2> m_set_buttons;
  bool m_binitemotion = false;
};

}  // namespace game
