/*
 * Draws one of three tabs according to m_type and turns clicks into phrases or emoticons for the
 * match. UpdateInfo is the common redraw path: it marks the tab, shows its window and hands over
 * to the matching UpdateType method, so a change of m_type or m_message is seen only once it runs.
 * InsertMessage and ClearHistory may run while the dialog is closed, and then they change just the
 * stored lines. Tab, phrase, emoticon and set numbers start at 1, while the arrays behind them are
 * indexed with the number minus one.
 */
#include "game/ui/pages/chat_talkbox.h"

#include <algorithm>

#include "game/scripts/game.h"
#include "game/scripts/match/chat_payload.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/page_services.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/controls/radio.h"
#include "game/ui/controls/scrollbar.h"
#include "game/ui/pages/shop_kit.h"

namespace game {
namespace {

constexpr std::string_view kPage = "talkbox";
constexpr std::string_view kHud = "game";
constexpr std::string_view kArenaTable = "arena_inside";
constexpr int kOwnSide = 1;
// Lines kept in the history; a peer that floods the chat pushes out the oldest.
constexpr std::size_t kHistoryLines = 100;
constexpr double kHistoryEaseSeconds = 0.5;
constexpr double kHistoryEnd = 10000;  // a position past any list's end

bool IsClick(std::string_view message) {
  return message == "BN_CLICK";
}

// Numbered("txt_chat_tab_", 2, "_on") gives "txt_chat_tab_2_on".
std::string Numbered(std::string_view prefix, int n, std::string_view suffix = {}) {
  return std::string(prefix) + std::to_string(n) + std::string(suffix);
}

// Gives null for a missing control, a control without a script and a script of another class
// alike, so callers need a single test.
template <typename Script>
Script* ScriptOf(platform::Control* control) {
  return control == nullptr ? nullptr : dynamic_cast<Script*>(control->Script());
}

void Show(platform::Control* control, bool shown) {
  if (control != nullptr) control->SetVisible(shown);
}

// The id a button's click carries, when it names one of `count`.
std::optional<int> ClickedId(const platform::Value& p0, int count) {
  const double id = platform::AsNumber(p0);
  // The range test is written negated so that NaN fails it too, and it runs before the cast so
  // that the cast sees only values that fit. With a count of 3, the id 2 passes while 0, 4 and 2.5
  // are refused.
  if (!(id >= 1 && id <= count) || id != static_cast<int>(id)) return std::nullopt;
  return static_cast<int>(id);
}

}  // namespace

// Entry 0 is set 1 and entry 1 is set 2. The lock is a pointer to member, applied to the record
// with .*, so the same code serves both flags. Holder 3 is "ani_emotion3" in the first set and
// "ani_emotion3_1" in the second.
const std::array<TalkBoxPage::AnimatedSet, 2>& TalkBoxPage::Sets() {
  static const std::array<AnimatedSet, 2> sets{{
      {&UserData::block_emotion, "btn_ani_emotion", "cat_icon", "ani_emotion", "", "re_btnb_4",
       "vip_true_1", "cat_price", 1},
      {&UserData::block_girl_emotion, "btn_girl_emotion", "cat_icon_1", "ani_emotion", "_1",
       "re_btnb_4_1", "vip_true_1_1", "cat_price_1", 9},
  }};
  return sets;
}

TalkBoxPage::TalkBoxPage(Game& game) : game_(game) {
  for (int tab = 1; tab <= m_maxtype; ++tab)
    Bind(Numbered("rbtn_chat_", tab), &TalkBoxPage::Event_Rbtn);
  Bind("btn_close_chat", &TalkBoxPage::Event_Close);
  Bind("btn_wirtetext", &TalkBoxPage::Event_EditText);
  Bind("btn_default_text", &TalkBoxPage::Event_DefaultText);
  Bind("btn_emotion", &TalkBoxPage::Event_SendEmotion);
  Bind("btn_ani_emotion", &TalkBoxPage::Event_AniEmotion);
  Bind("btn_girl_emotion", &TalkBoxPage::Event_SendGirlEmotion);
  Bind("btn_unlockaniemotion", &TalkBoxPage::Event_UnlockAniEmotion);
  Bind("btn_unlock_girl", &TalkBoxPage::Event_UnlockGirlEmotion);
}

platform::Control* TalkBoxPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

int TalkBoxPage::EventInit(platform::Page& page) {
  page_ = &page;
  for (int tab = 1; tab <= m_maxtype; ++tab) {
    const std::size_t slot = static_cast<std::size_t>(tab - 1);
    m_rbtn[slot] = Find(Numbered("rbtn_chat_", tab));
    // The id set here is the tab number that Event_Rbtn gets back with a click.
    if (auto* radio = ScriptOf<RadioButton>(m_rbtn[slot])) radio->SetID(tab);
    m_wintype[slot] = Find(Numbered("chet_type", tab));
  }
  return 1;
}

// An id outside 1 to 3 leaves m_type as it was, so the dialog opens on the tab used last.
void TalkBoxPage::SetType(const platform::Value& first, const platform::Value&) {
  if (const std::optional<int> tab = ClickedId(first, m_maxtype)) m_type = *tab;
}

int TalkBoxPage::EventActive(platform::Page& page) {
  // Done on the first opening only; later openings reuse the clones.
  if (!m_binitemotion) BuildEmoticons();
  page.Root().PlayAnimation("ani_active", false);
  if (auto* radio = ScriptOf<RadioButton>(m_rbtn[kTabEmoticons - 1])) radio->EnableButton(true);
  UpdateInfo();
  return 1;
}

int TalkBoxPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int TalkBoxPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  Close();
  return 1;
}

void TalkBoxPage::Close() {
  game_.ui.Close(kPage);
}

// ---------------------------------------------------------------------------------------------
// Tabs.

void TalkBoxPage::UpdateInfo() {
  if (page_ == nullptr) return;
  for (int tab = 1; tab <= m_maxtype; ++tab) {
    const std::size_t slot = static_cast<std::size_t>(tab - 1);
    const bool current = tab == m_type;
    if (current) {
      if (auto* radio = ScriptOf<RadioButton>(m_rbtn[slot])) radio->SetCheck(true, false);
    }
    // The caption that suits the tab's look: dark on the lit tab, light on the others.
    if (m_rbtn[slot] != nullptr) {
      Show(m_rbtn[slot]->DirectChild(Numbered("txt_chat_tab_", tab)), !current);
      Show(m_rbtn[slot]->DirectChild(Numbered("txt_chat_tab_", tab, "_on")), current);
    }
    // Every tab window sits at the same origin, so visibility alone decides which one is seen.
    if (platform::Control* window = m_wintype[slot]) {
      window->SetVisible(current);
      window->SetClientPosition({0, 0});
    }
  }
  Show(Find("scrollbar_talk"), m_type == kTabHistory);
  Show(Find("txt_chat_empty"), m_type == kTabHistory && m_message.empty());
  switch (m_type) {
    case kTabPhrases:
      return UpdateType1();
    case kTabEmoticons:
      return UpdateType2();
    case kTabHistory:
      return UpdateType3();
    default:
      return;
  }
}

void TalkBoxPage::UpdateType1() {
  platform::Control* list = Find("list_default_text");
  if (list == nullptr) return;
  // Rows are made on the first visit to the tab. If the template is missing the vector stays
  // empty, and the next visit tries again.
  if (m_deftext_item.empty()) {
    platform::Control* row_template = Find("btn_default_text");
    if (row_template == nullptr) return;
    for (int phrase = 1; phrase <= kChatPhrases; ++phrase) {
      platform::Control& row = list->AddClone(*row_template);
      if (auto* button = ScriptOf<ListButton>(&row)) {
        // The id is the phrase number, so row 3 shows the phrase text numbered 3 and a click on it
        // makes Event_DefaultText send "3".
        button->SetID(phrase);
        button->SetListBox(list);
      }
      if (platform::Control* text = row.FindChild("default_text")) {
        text->SetTextId(Numbered(kPhraseTextPrefix, phrase));
      }
      m_deftext_item.push_back(&row);
    }
  }
  for (platform::Control* row : m_deftext_item) row->SetVisible(true);
  if (auto* kinetic = ScriptOf<KineticList>(list)) kinetic->CalcLayout();
}

void TalkBoxPage::UpdateType2() {
  for (int set = 1; set <= static_cast<int>(Sets().size()); ++set) {
    if (platform::Control* price = Find(Sets()[static_cast<std::size_t>(set - 1)].price)) {
      // The cast makes to_string print 80 and not 80.000000.
      price->SetText(std::to_string(static_cast<int>(kUnlockPrice)));
    }
    ShowSetState(set);
  }
  if (auto* kinetic = ScriptOf<KineticList>(m_wintype[kTabEmoticons - 1])) kinetic->CalcLayout();
}

// Row i always shows m_message[i]. When the oldest line is dropped every later line moves up one
// place, so all rows are filled again on each call and none is tied to a particular line.
void TalkBoxPage::UpdateType3() {
  platform::Control* list = m_wintype[kTabHistory - 1];
  if (list == nullptr) return;
  platform::Control* bar = Find("scrollbar_talk");
  auto* kinetic = ScriptOf<KineticList>(list);
  if (kinetic != nullptr) kinetic->SetScrollBar(bar);
  if (auto* scroll = ScriptOf<ScrollBar>(bar)) scroll->Attach(list);

  platform::Control* row_template = Find("win_clone_talk");
  for (std::size_t i = 0; i < m_message.size(); ++i) {
    // At most one row is added per step, so i never runs past the end of m_msg_item. Without a
    // template the loop stops before it would index a row that doesn't exist.
    if (i == m_msg_item.size()) {
      if (row_template == nullptr) break;
      m_msg_item.push_back(&list->AddClone(*row_template));
    }
    platform::Control& row = *m_msg_item[i];
    const ChatEntry& entry = m_message[i];
    row.SetVisible(true);
    platform::Control* self = row.FindChild("win_talk_self");
    platform::Control* other = row.FindChild("win_talk_other");
    // Both halves are set each time, because a reused row may have held a line from the other
    // speaker.
    Show(self, entry.bself);
    Show(other, !entry.bself);
    platform::Control* side = entry.bself ? self : other;
    if (side == nullptr) continue;
    if (platform::Control* text = side->FindChild(entry.bself ? "self_text" : "other_text")) {
      ShowChatLine(*text, ReadChatPayload(entry.text));
    }
    if (platform::Control* head =
            side->FindChild(entry.bself ? "otherhead_2_1_1" : "otherhead_2_2")) {
      head->SetSymbol(RecordUserdata::GetHeadIconByIndex(entry.head));
    }
  }
  // Rows left over after the history was emptied are hidden and kept for later lines.
  for (std::size_t i = m_message.size(); i < m_msg_item.size(); ++i)
    m_msg_item[i]->SetVisible(false);
  Show(Find("txt_chat_empty"), m_message.empty());
  if (kinetic == nullptr) return;
  // The layout comes before the scroll so that the new rows count when the list is moved to its
  // end.
  kinetic->CalcLayout();
  kinetic->ScrollToPos(kHistoryEnd, kHistoryEaseSeconds);
}

int TalkBoxPage::Event_Rbtn(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  if (const std::optional<int> tab = ClickedId(p0, m_maxtype)) {
    m_type = *tab;
    UpdateInfo();
  }
  return 1;
}

int TalkBoxPage::Event_Close(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) Close();
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Lines.

int TalkBoxPage::Event_DefaultText(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  const std::optional<int> phrase = ClickedId(p0, kChatPhrases);
  if (!phrase) return 1;
  // The type is set before Talk runs, and the phrase travels as its number in text form, not as
  // its wording.
  game_.g_chat_type = CHAT_PHRASE;
  game_.game_mgr.Talk(std::to_string(*phrase), false);
  Close();
  return 1;
}

// The typed line comes back later as the console command "talk", which hands it to Talk.
int TalkBoxPage::Event_EditText(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  // Recorded now because the line itself arrives later. The dialog stays open here, unlike after a
  // ready phrase.
  game_.g_chat_type = CHAT_TYPED;
  game_.host.phone.Request(platform::SystemEvent::SE_TALK);
  return 1;
}

// A payload that reads as empty is logged and dropped before the history is touched. The speaker's
// head number is stored with the line, so a later change of head leaves older lines as they were.
void TalkBoxPage::InsertMessage(std::string_view payload, bool own) {
  if (ReadChatPayload(payload).Empty()) {
    game_.host.log.Print("talkbox: a chat line with nothing to show was left out");
    return;
  }
  const int head = own ? game_.record_userdata.data.userinfo.head : OpponentHead();
  m_message.push_back({std::string(payload), own, head});
  // One line is added per call, so removing one is enough to return from 101 to 100.
  if (m_message.size() > kHistoryLines) m_message.erase(m_message.begin());
  // In any other state no drawing is needed yet: opening the page or choosing the tab calls
  // UpdateInfo.
  if (m_type == kTabHistory && game_.ui.IsOpen(kPage)) UpdateInfo();
}

void TalkBoxPage::ClearHistory() {
  m_message.clear();
  if (m_type == kTabHistory && game_.ui.IsOpen(kPage)) UpdateInfo();
}

// At the arena table, with the match screen closed, the head comes from the opposite seat: 3 minus
// the own chair turns 1 into 2 and 2 into 1. If the table's script is missing or the seat's head
// is 0 or less, the match's opponent record is used.
int TalkBoxPage::OpponentHead() const {
  const GameMgr& mgr = game_.game_mgr;
  Ui& ui = game_.ui;
  if (!ui.IsOpen(kHud) && ui.IsOpen(kArenaTable)) {
    if (const auto* seats = ui.Script<ArenaSeats>(kArenaTable)) {
      const int head = seats->SeatHead(3 - mgr.m_chairid);
      if (head > 0) return head;
    }
  }
  return mgr.m_otherinfo.head;
}

// ---------------------------------------------------------------------------------------------
// Emoticons.

void TalkBoxPage::BuildEmoticons() {
  // Set before any work, so a missing control doesn't cause a second build that would add the
  // other clones twice. The windows must already have been found by EventInit.
  m_binitemotion = true;
  platform::Control* window = m_wintype[kTabEmoticons - 1];
  // Clones the model into its holder, at the holder's origin, and ties the button to the tab
  // window as its list. Null means the holder or the model is missing; the callers skip that
  // number and carry on with the next.
  const auto place = [&](platform::Control* holder,
                         platform::Control* model) -> platform::Control* {
    if (holder == nullptr || model == nullptr) return nullptr;
    platform::Control& button = holder->AddClone(*model);
    button.SetClientPosition({0, 0});
    if (auto* script = ScriptOf<ListButton>(&button)) script->SetListBox(window);
    return &button;
  };
  for (const char* unlock : {"btn_unlockaniemotion", "btn_unlock_girl"}) {
    if (auto* script = ScriptOf<ListButton>(Find(unlock))) script->SetListBox(window);
  }
  platform::Control* static_model = Find("btn_emotion");
  for (int n = 1; n <= kStaticEmoticons; ++n) {
    platform::Control* button = place(Find(Numbered("emotion", n)), static_model);
    if (button == nullptr) continue;
    if (auto* script = ScriptOf<ListButton>(button)) script->SetID(n);
    if (platform::Control* picture = button->FindChild("emoticon_pic_1")) {
      picture->SetSymbol(Numbered("dadot", n));
    }
  }
  for (std::size_t slot = 0; slot < Sets().size(); ++slot) {
    const AnimatedSet& set = Sets()[slot];
    platform::Control* model = Find(set.button);
    for (int n = 1; n <= g_emtion[slot]; ++n) {
      platform::Control* button = place(Find(Numbered(set.holder, n, set.suffix)), model);
      if (button == nullptr) continue;
      if (auto* script = ScriptOf<ListButton>(button)) script->SetID(n);
      if (platform::Control* icon = button->FindChild(set.icon)) {
        // Icons are numbered across both sets while ids restart in each. Emoticon 3 of the second
        // set has id 3 and icon 3 + 9 - 1 = 11, "emotion_ani11".
        icon->SetSymbol(Numbered("emotion_ani", n + set.first_icon - 1));
      }
      m_set_buttons[slot].push_back(button);
    }
    // Runs after the loop because EnableSet walks m_set_buttons, which the loop has just filled.
    EnableSet(static_cast<int>(slot) + 1, !(game_.record_userdata.data.*set.locked));
  }
}

// The cover and the owned mark are opposites driven by the one lock flag, so this has to be called
// again whenever the flag changes.
void TalkBoxPage::ShowSetState(int set) {
  const AnimatedSet& s = Sets()[static_cast<std::size_t>(set - 1)];
  const bool locked = game_.record_userdata.data.*s.locked;
  Show(Find(s.cover), locked);
  Show(Find(s.owned), !locked);
}

void TalkBoxPage::EnableSet(int set, bool enabled) {
  for (platform::Control* button : m_set_buttons[static_cast<std::size_t>(set - 1)]) {
    if (auto* script = ScriptOf<ListButton>(button)) script->EnableButton(enabled);
  }
}

// The reference points at the flag in the record itself, so clearing it is what Save then stores.
// Payment comes first: if it fails, the set stays locked and the method returns after reporting
// the shortage. A set that is already unlocked costs nothing and only has its controls refreshed.
void TalkBoxPage::Unlock(int set) {
  bool& locked = game_.record_userdata.data.*Sets()[static_cast<std::size_t>(set - 1)].locked;
  if (locked) {
    if (!game_.currency.PayCrystal(kUnlockPrice)) {
      ShortOfCrystals(game_);
      return;
    }
    locked = false;
    game_.Save();
  }
  ShowSetState(set);
  EnableSet(set, true);
}

int TalkBoxPage::Event_UnlockAniEmotion(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) Unlock(EMOTICON_ANIMATED_1);
  return 1;
}

int TalkBoxPage::Event_UnlockGirlEmotion(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) Unlock(EMOTICON_ANIMATED_2);
  return 1;
}

int TalkBoxPage::Event_SendEmotion(std::string_view message, const Value& p0, const Value&) {
  if (IsClick(message)) SendEmoticon(EMOTICON_STATIC, p0);
  return 1;
}

int TalkBoxPage::Event_AniEmotion(std::string_view message, const Value& p0, const Value&) {
  if (IsClick(message)) SendEmoticon(EMOTICON_ANIMATED_1, p0);
  return 1;
}

int TalkBoxPage::Event_SendGirlEmotion(std::string_view message, const Value& p0, const Value&) {
  if (IsClick(message)) SendEmoticon(EMOTICON_ANIMATED_2, p0);
  return 1;
}

// Emoticons belong to the match screen: with it closed the dialog only closes.
void TalkBoxPage::SendEmoticon(int set, const Value& id) {
  const int count =
      set == EMOTICON_STATIC ? kStaticEmoticons : g_emtion[static_cast<std::size_t>(set - 1)];
  const std::optional<int> n = ClickedId(id, count);
  // The static emoticons have no lock and no entry in Sets(), so that test has to come first to
  // keep the index valid.
  const bool locked = set != EMOTICON_STATIC &&
                      game_.record_userdata.data.*Sets()[static_cast<std::size_t>(set - 1)].locked;
  // The lock is checked here as well as through the disabled buttons. An invalid id or a locked
  // set sends nothing and leaves the dialog open.
  if (!n || locked) return;
  if (game_.ui.IsOpen(kHud)) {
    // The same payload goes to the peer and, through EmoticonText, to the own side of the screen.
    // The command is sent even when there is no HUD to draw on.
    const EmoticonPayload payload = MakeEmoticonPayload(set, *n);
    game_.game_mgr.SendPeerCommand(kCmdEmoticon, payload.number, payload.text);
    if (MatchHud* hud = game_.game_mgr.m_hud) hud->Emoticon(EmoticonText(payload), kOwnSide);
  }
  Close();
}

}  // namespace game
