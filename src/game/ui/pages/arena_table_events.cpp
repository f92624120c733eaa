// The table room's answers: the player's buttons, the service's desktop events, chat, and leaving
// the table with what is owed.

#include <optional>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/chat_payload.h"
#include "game/scripts/match/net_profiles.h"
#include "game/scripts/page_services.h"
#include "game/ui/controls/radio.h"
#include "game/ui/pages/arena_table.h"
#include "game/ui/pages/arena_table_fees.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/arena_lobby.h"
#include "platform/duel_search.h"

namespace game {
namespace {

constexpr std::string_view kHall = "arena";
constexpr std::string_view kInfoPage = "info";
constexpr std::string_view kChatPage = "talkbox";
constexpr double kChatPhrasesTab = 1;
constexpr int kMinRoomUsers = 2;
constexpr int kArenaMatchLevel = 1;
constexpr int kFirstRound = 1;

// The chair an event names, 1 or 2; nothing for any other value.
std::optional<int> ChairOf(const platform::Value& value) {
  // The comparison is exact, so 1.5 or a NaN matches neither chair and the cast below loses
  // nothing.
  const double chair = platform::AsNumber(value);
  if (chair == ArenaTablePage::kChampion || chair == ArenaTablePage::kChallenger)
    return static_cast<int>(chair);
  return std::nullopt;
}

}  // namespace

// Returns 1 for an event it takes, even if a missing level or service leaves nothing to do, and 0
// for one that is unknown or does not apply now. Only the two Turn events read p0, as the chair.
int ArenaTablePage::Event_OnDesktop(std::string_view event, const Value& p0, const Value&) {
  if (event == "StartLoading") {
    game_.ui.CloseAll();
    game_.game_mgr.StartLevel();
    return 1;
  }
  if (event == "CreateRoom") {
    const LevelData* level = TableLevel();
    platform::DuelSearch* search = Search();
    if (level != nullptr && search != nullptr)
      search->CreateRoom(level->index, RoomProfileOf(game_.GetUserInfo()));
    return 1;
  }
  if (event == "RefreshRoom") {
    if (platform::DuelSearch* search = Search())
      search->JoinRoom(0, RoomProfileOf(game_.GetUserInfo()));
    return 1;
  }
  if (event == "UserUpdate") {
    platform::DuelSearch* search = Search();
    // A lone player's update is left unhandled; the second user in the room sets off the
    // countdown.
    if (search == nullptr || search->RoomUserCount() < kMinRoomUsers) return 0;
    MatchRoomFull();
    return 1;
  }
  if (event == "TurnChampion") {
    TurnChampion(p0);
    return 1;
  }
  if (event == "TurnChallenger") {
    TurnChallenger(p0);
    return 1;
  }
  if (event == "OtherReady") {
    OtherReady();
    return 1;
  }
  if (event == "OtherLeave") {
    OtherLeave();
    return 1;
  }
  if (event == "NatSuccese") {
    EnableChat(BothSeated());
    return 1;
  }
  if (event == "ConnectGameServerFailed") {
    // The champion's side waits for the server to seat the next challenger.
    if (IsChampion()) return 0;
    ConnectGameServerFailed();
    return 1;
  }
  return 0;
}

// More than a lookup: it also hands the level to the match manager. With no table, or no level for
// its scene index, it returns null and the manager is left as it was.
const LevelData* ArenaTablePage::TableLevel() {
  const TableInfo* table = Table();
  if (table == nullptr) return nullptr;
  const LevelData* level = FindLevel(table->sceneindex);
  if (level == nullptr) {
    game_.host.log.Print("arena_inside: no city " + std::to_string(table->sceneindex));
    return nullptr;
  }
  game_.game_mgr.SetLevelData(*level);
  return level;
}

// Both players are in the match room: after the countdown the champion starts the match. A room
// already counting down is not started again.
void ArenaTablePage::MatchRoomFull() {
  if (m_type == kTypeStarting) return;
  // Called for its effect as well as its test, so the manager holds this table's level before
  // SetLevel.
  if (TableLevel() == nullptr) return;
  game_.game_mgr.SetLevel(MODE_WIFI, kArenaMatchLevel, CALL_NONE);
  m_start_time = kStartCountdown;
  m_bstart = false;
  m_type = kTypeStarting;
}

// Seats this player as champion. In round 1, with no challenger ready and no fee paid, the fee is
// taken here; otherwise m_server_aniover is set instead. m_client_ready may be cleared only after
// that test has read it.
void ArenaTablePage::TurnChampion(const Value& value) {
  const std::optional<int> chair = ChairOf(value);
  if (!chair) {
    game_.host.log.Print("arena_inside: TurnChampion names no chair");
    return;
  }
  game_.game_mgr.m_chairid = *chair;
  if (Round() == kFirstRound && !m_client_ready && !FeePaid()) {
    // The champion of round 1 pays like the one who opened the table; without the coins he
    // cannot hold it.
    if (!TakeFee()) {
      Quitarena_inside();
      return;
    }
    FlyMoneyToPool(kChampion);
  } else {
    m_server_aniover = true;
  }
  m_client_ready = false;
  UpdateInfo(false);
  EnableReady(false);
  EnableReturn(true);
  if (Round() >= 2 && IsChampion()) {
    m_time = kChampionWait;
    m_bdone = false;
  }
}

// The challenger pays nothing on being seated. He gets the ready button and kChallengerWait on the
// clock; Ready then takes the fee and raises m_bdone.
void ArenaTablePage::TurnChallenger(const Value& value) {
  const std::optional<int> chair = ChairOf(value);
  if (!chair) {
    game_.host.log.Print("arena_inside: TurnChallenger names no chair");
    return;
  }
  game_.game_mgr.m_chairid = *chair;
  m_client_ready = false;
  UpdateUser();
  EnableReady(true);
  m_time = kChallengerWait;
  m_bdone = false;
}

// Acts on the champion's side only. The challenger is marked ready first, and Ready then answers
// for the champion without a click: it raises m_bstart, disables both buttons and reports his
// chair.
void ArenaTablePage::OtherReady() {
  if (!IsChampion()) {
    game_.host.log.Print("arena_inside: OtherReady reached the challenger");
    return;
  }
  m_client_ready = true;
  if (platform::Control* label = Find("st_readyorstart")) label->SetTextId("gd_play_now");
  EnableReturn(true);
  EnableReady(true);
  ShowMark(kChallenger, "wifi_text6");
  FlyMoneyToPool(kChallenger);
  Ready();
}

// Whoever stays takes the champion's chair. Moving m_type off kTypeStarting also lets
// MatchRoomFull begin a new countdown for the next challenger.
void ArenaTablePage::OtherLeave() {
  game_.game_mgr.m_chairid = kChampion;
  m_client_ready = false;
  // A countdown under way no longer starts the match.
  m_type = kTypeFromHall;
  EnableReady(true);
  EnableChat(false);
  // The pool is drawn again too: a challenger who was ready no longer counts in it.
  UpdateInfo(false);
}

void ArenaTablePage::ConnectGameServerFailed() {
  const TableInfo* table = Table();
  // Worked out before Quitarena_inside, which forgets the paid round and leaves the table.
  // Event_OnDesktop calls this on the non-champion's side, so the champion's round-1 refund in
  // there is not paid on top.
  const long long refund = FeePaid() && table != nullptr ? ArenaRoundFee(*table, Round()) : 0;
  Quitarena_inside();
  if (refund > 0) game_.currency.AddCash(static_cast<double>(refund), true);
  game_.ui.OpenDialog(kInfoPage);
  if (auto* info = game_.ui.Script<InfoBox>(kInfoPage))
    info->SetText("", refund > 0 ? "talk_text5" : "arena_table_no_server", "tips_inf4");
}

int ArenaTablePage::Event_Ready(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) Ready();
  return 1;
}

// Serves both the button and OtherReady. The lobby is told last, so a challenger who is short of
// coins, or whose fee is not taken, returns early with nothing reported and his buttons unchanged.
void ArenaTablePage::Ready() {
  if (IsChampion()) {
    m_start_time = -1;
    m_bstart = true;
  } else {
    // A fee the player already paid in this round (at the hall's seat) is not asked again.
    if (!FeePaid()) {
      const TableInfo* table = Table();
      const long long fee = table == nullptr ? 0 : ArenaRoundFee(*table, Round());
      // Checked ahead of TakeFee so that a shortage gets its own dialog. With no table the fee
      // reads 0 and TakeFee decides.
      if (game_.currency.GetCash() < fee) {
        ShortOfCoins(game_, platform::Layer::kDialog, false);
        return;
      }
      if (!TakeFee()) return;
    }
    m_client_ready = true;
    ShowMark(kChallenger, "wifi_text6");
    m_bdone = true;
    FlyMoneyToPool(kChallenger);
  }
  EnableReady(false);
  EnableReturn(false);
  if (platform::ArenaLobby* lobby = Lobby()) lobby->ReportReady(OwnChair());
}

int ArenaTablePage::Event_Close(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  game_.ui.OpenDialog(kInfoPage);
  if (auto* info = game_.ui.Script<InfoBox>(kInfoPage)) {
    info->SetText("", "tip_quit_arena", "tips_inf4");
    info->SetFunc("QuitArena");
  }
  if (platform::Page* page = game_.ui.GetPage(kInfoPage)) {
    if (platform::Control* close = page->Root().FindChild("btn_close_info"))
      close->SetVisible(true);
  }
  return 1;
}

// Leaves the table and pays what is owed. The amounts are read first, because the lines after them
// clear the flags and give up the table; with the flags cleared, a repeated call pays nothing. For
// a fee chain of 100, 100, 200, a champion who paid and leaves in round 1 gets his 100 back, while
// a cash-out in round 3 pays four fifths of 400, which is 320.
void ArenaTablePage::Quitarena_inside() {
  const int round = Round();
  const bool cash_out = m_baddcash;
  const bool refund_first_fee = IsChampion() && round == kFirstRound && paid_round_ == kFirstRound;
  const TableInfo* table = Table();
  const double first_fee = table == nullptr ? 0 : ArenaPool(*table, 1);
  const long long winnings = table == nullptr ? 0 : ArenaCashOut(*table, round);
  m_baddcash = false;
  paid_round_ = 0;

  game_.game_mgr.StopGame();
  if (platform::ArenaLobby* lobby = Lobby()) lobby->LeaveTable();
  if (page_ != nullptr) game_.host.ui.Close(*page_);
  game_.ui.OpenWindow(kHall);
  // A cash-out rules out the refund, even when it comes to nothing. Only winnings count for the
  // daily task; a returned fee does not.
  if (cash_out) {
    if (winnings <= 0) return;
    game_.currency.AddCash(static_cast<double>(winnings), true);
    game_.record_userdata.AddDailyTask("daily_task_arena_coin", static_cast<double>(winnings));
  } else if (refund_first_fee && first_fee > 0) {
    game_.currency.AddCash(first_fee, true);
  }
}

int ArenaTablePage::Event_OpenChatBox(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  game_.ui.OpenDialog(kChatPage, kChatPhrasesTab);
  // The arena has no emoticons.
  if (platform::Page* chat = game_.ui.GetPage(kChatPage)) {
    platform::Control* tab = chat->Root().FindChild("rbtn_chat_2");
    if (auto* radio = tab == nullptr ? nullptr : dynamic_cast<RadioButton*>(tab->Script()))
      radio->EnableButton(Value(false));
  }
  return 1;
}

// The chair number completes the control names, so chair 2 writes to chatbox_text2 and shows
// chatbox2; other values are dropped first. An empty line returns before any control changes,
// leaving an earlier bubble as it was.
void ArenaTablePage::Talk(std::string_view payload, int chair) {
  if (chair != kChampion && chair != kChallenger) return;
  const ChatText line = ReadChatPayload(payload);
  if (line.Empty()) return;
  const std::string n = std::to_string(chair);
  if (platform::Control* text = Find("chatbox_text" + n)) ShowChatLine(*text, line);
  Show("chatbox_emoticon" + n, false);
  if (platform::Control* bubble = Find("chatbox" + n)) {
    bubble->SetVisible(true);
    bubble->PlayAnimation(chair == kChampion ? "ani_liao" : "ani_liao2", false);
  }
}

}  // namespace game
