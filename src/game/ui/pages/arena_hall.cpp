/*
 * Draws the tables of the entered lobby room, asks the server for a seat and opens the table room
 * on its answer. UpdateInfo fills one row per entry of GameMgr's table map and records the order
 * in shown_, which UpdateInfoSingle relies on to redraw a single row. A click on a challenge
 * button goes to SitDown, which checks the request, raises the busy cover and writes the table
 * into GameMgr; the answer comes back later as a desktop event. Event_OnDesktop then leads to
 * Seated, SeatRefused or PeerLinkFailed, which read that table from GameMgr, so it must be set
 * before the request.
 */
#include "game/ui/pages/arena_hall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/chat_payload.h"
#include "game/ui/pages/arena_lobby.h"
#include "game/ui/pages/name_fit.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/arena_lobby.h"

namespace game {
namespace {

constexpr std::string_view kPageName = "arena";
constexpr std::string_view kChallenge = "btn_arena_challenge";
constexpr std::string_view kCover = "black_window";
constexpr std::string_view kTableRoom = "arena_inside";
constexpr std::string_view kRanking = "arena_ranking";
constexpr std::string_view kRankingPanel = "bg_arenarank_list";
constexpr std::string_view kRankSlot = "rank_slot";
constexpr std::string_view kRowPicture = "taitai";
constexpr std::string_view kEmptyChair = "wenhao";
constexpr double kTableRoomFromHall = 1;  // the table room's open parameter
// Opens the room list with its "back" type, which makes it ask the server for the rooms again
// instead of showing the ones it already has.
constexpr double kRoomListBack = ArenaRoomList::kTypeBack;
// These numbers are the server's chair numbers and also the suffix of a row's control names, so
// chair 2 is drawn into "room_name2".
constexpr int kChampion = 1, kChallenger = 2;

std::string Numbered(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

// Floors before the cast, since the cast alone cuts toward zero: 12.9 gives "12" either way, but
// -0.5 gives "-1" here and would give "0" without the floor.
std::string WholeText(double value) {
  return std::to_string(static_cast<long long>(std::floor(value)));
}

}  // namespace

// Clicks come in under the control's name, while the server's answers all come in under the one
// desktop sender and are told apart by event name in Event_OnDesktop.
ArenaHallPage::ArenaHallPage(Game& game) : game_(game) {
  Bind("btn_ruler_anena", &ArenaHallPage::Event_Ruler);
  Bind("btn_return", &ArenaHallPage::Event_Close);
  Bind(std::string(kChallenge), &ArenaHallPage::Event_SitDown);
  Bind(std::string(kDesktopSender), &ArenaHallPage::Event_OnDesktop);
}

int ArenaHallPage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  m_list = root.FindChild("list_arena");
  m_empty = root.FindChild("txt_arena_empty");
  platform::Control* row = m_list != nullptr ? m_list->FindChild("item_arena") : nullptr;
  // The template's picture is kept before any row is drawn, because DrawRow changes the picture of
  // a row and needs this one to put a waiting row back.
  if (row != nullptr) row_symbol_ = std::string(row->Symbol());
  rows_.Bind(m_list, row, true);
  return 1;
}

// Starts each visit afresh: the key count, the pending seat request and the promotion to champion
// do not carry over from the visit before. The rows are drawn from whatever tables GameMgr holds
// by now.
int ArenaHallPage::EventActive(platform::Page& page) {
  m_key_count = 0;
  m_bsitdown = false;
  m_bTurnChampion = false;
  EmbedTopBar(game_, page);
  TakeRankingPanel();
  page.Root().PlayAnimation("ani_active", false);
  UpdateInfo();
  return 1;
}

int ArenaHallPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// The ranking panel stands over the tables, in the page's last slot. It slides in by itself on
// the first hall of the run; later halls leave it as the player left it.
void ArenaHallPage::TakeRankingPanel() {
  platform::Page* ranking = game_.ui.GetPage(kRanking);
  const bool first = m_bopen;
  // Cleared before the checks below, so the first activation uses up the automatic slide even when
  // the ranking page or its panel is not there.
  m_bopen = false;
  if (ranking == nullptr || page_ == nullptr) return;
  // The page's root takes the panel when the layout has no slot for it.
  platform::Control* slot = page_->Root().DirectChild(kRankSlot);
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*ranking);
  if (!first) return;
  platform::Control* panel = ranking->Root().FindChild(kRankingPanel);
  auto* slide = panel != nullptr ? dynamic_cast<ArenaRankingPanel*>(panel->Script()) : nullptr;
  if (slide != nullptr) slide->SetOpen(true);
}

int ArenaHallPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) {
    // Goes the same way as the return button, so the room is left on the server too.
    Back();
  } else if (key == kMaintenanceKey && ++m_key_count >= kMaintenancePresses) {
    if (platform::ArenaLobby* arena = ArenaOf(game_, kPageName)) arena->SendMaintenance();
  }
  return 1;
}

// Lays the whole list out from the table map. shown_ is rebuilt in step with the rows, so
// shown_[i] is the table in row i; UpdateInfoSingle finds its row by this rule. Without a bound
// list nothing is touched, shown_ included.
void ArenaHallPage::UpdateInfo() {
  if (!rows_.Bound()) return;
  shown_.clear();
  for (const auto& [table, info] : game_.game_mgr.m_tableinfo) {
    platform::Control& row = rows_.Row(shown_.size());
    // The button carries the table number and not the row's place, because Event_SitDown takes the
    // id that comes with the click as the table.
    SetButtonId(row.FindChild(kChallenge), table, m_list);
    shown_.push_back(table);
    DrawRow(row, table);
  }
  rows_.ShowFirst(shown_.size());
  Show(m_empty, shown_.empty());
  LayOutList(m_list);
}

// Redraws one row when the list still holds the same tables in the same order. With shown_ {3, 5,
// 8} and table 5 the place is 1, and only row 1 is drawn. If the map now holds {3, 6, 8}, the
// sizes agree but the second key differs, so the whole list is laid out.
void ArenaHallPage::UpdateInfoSingle(int table) {
  const auto& tables = game_.game_mgr.m_tableinfo;
  // The sizes are compared first because std::equal walks as far as shown_ reaches and would run
  // past the end of a shorter map.
  const bool same_tables =
      shown_.size() == tables.size() &&
      std::equal(shown_.begin(), shown_.end(), tables.begin(),
                 [](int shown, const auto& entry) { return shown == entry.first; });
  // A table new to the list, or one gone from it, lays the whole list out again.
  if (!same_tables) {
    UpdateInfo();
    return;
  }
  const auto place = std::find(shown_.begin(), shown_.end(), table);
  // The tables are unchanged but this one is not among them, so there is no row to draw.
  if (place == shown_.end()) return;
  if (platform::Control* row = rows_.At(static_cast<std::size_t>(place - shown_.begin())))
    DrawRow(*row, table);
}

// Draws a table as soon as its number is known. The details appear only when its entry is there,
// its seats have come and RoundFee gives a fee for its round; until then the pending mark stands
// in their place.
void ArenaHallPage::DrawRow(platform::Control& row, int table) {
  // Set ahead of the check for completeness, so a waiting row shows its table number too.
  ShowFigure(row.FindChild("arena_total_prize_4"), table);
  const auto& tables = game_.game_mgr.m_tableinfo;
  const auto found = tables.find(table);
  const TableInfo* info = found != tables.end() ? &found->second : nullptr;
  const std::optional<double> fee = info != nullptr ? RoundFee(*info, info->round) : std::nullopt;
  const bool complete = info != nullptr && info->seated && fee.has_value();
  Show(row.FindChild("arena_row_table"), complete);
  Show(row.FindChild("st_arena_pending"), !complete);
  if (!complete) {
    // The row may have shown a complete table before, whose picture would otherwise stay behind
    // the pending mark.
    row.SetSymbol(row_symbol_);
    return;
  }
  // The scene index picks the picture by name: index 3 gives "taitai3".
  row.SetSymbol(Numbered(kRowPicture, info->sceneindex));
  DrawChair(row, kChampion, *info);
  DrawChair(row, kChallenger, *info);
  // These two marks exclude each other: one stands for a table that takes no more players, the
  // other for one with a seat to ask for.
  Show(row.FindChild("st_arena_in_progress"), !info->cansit);
  Show(row.FindChild("chesttext1_1_1"), info->cansit);
  if (platform::Control* prize = row.FindChild("dt_arena_final_prize"))
    prize->SetText(CoinText(info->prizeTotal));
  if (platform::Control* entry = row.FindChild("dt_arena_fee")) entry->SetText(CoinText(*fee));
  if (platform::Control* round = row.FindChild("dt_arena_round"))
    round->SetText(std::to_string(info->round) + "/" + std::to_string(info->maxround));
  if (platform::Control* trophy = row.FindChild("dt_arena_trophy"))
    trophy->SetText("X" + WholeText(info->trophy));
}

// Fills one side of a row from the matching half of the table's record. A head above 0 means the
// chair is taken. An empty chair gets the placeholder picture and the free-seat text, and its flag
// and score are cleared, since the same row may have shown a player there before.
void ArenaHallPage::DrawChair(platform::Control& row, int chair, const TableInfo& info) {
  const bool champion = chair == kChampion;
  const int head = champion ? info.head1 : info.head2;
  const double score = champion ? info.rank_score1 : info.rank_score2;
  const bool seated = head > 0;
  ShowSymbol(row.FindChild(Numbered("headicon_room", chair)),
             seated ? RecordUserdata::GetHeadIconByIndex(head) : kEmptyChair);
  if (platform::Control* name = row.FindChild(Numbered("room_name", chair))) {
    if (seated) {
      ShowName(name, champion ? info.name1 : info.name2);
    } else {
      name->SetTextId("arena_seat_free");
    }
  }
  if (platform::Control* flag = row.FindChild(Numbered("arena_country", chair))) {
    flag->SetSymbol(FlagSymbol(champion ? info.country1 : info.country2));
    flag->SetVisible(seated);
  }
  // A score of 0 or less is left blank even for a seated player.
  if (platform::Control* ladder = row.FindChild(Numbered("st_score_arena", chair)))
    ladder->SetText(seated && score > 0 ? WholeText(score) : std::string());
}

int ArenaHallPage::Event_Ruler(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("arena_ruler");
  return 1;
}

int ArenaHallPage::Event_Close(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (IsClick(message)) Back();
  return 1;
}

// Stops any game and closes the hall before it leaves the room on the server. The room number goes
// back to 0, and the room list opens with the type that makes it request fresh rooms.
void ArenaHallPage::Back() {
  game_.game_mgr.StopGame();
  game_.ui.Close(kPageName);
  if (platform::ArenaLobby* arena = ArenaOf(game_, kPageName)) arena->LeaveLobbyRoom();
  game_.game_mgr.m_lobby_roomid = 0;
  game_.ui.OpenWindow("arena_room_list", kRoomListBack);
}

int ArenaHallPage::Event_SitDown(std::string_view message, const platform::Value& p0,
                                 const platform::Value&) {
  if (IsClick(message)) SitDown(IdOf(p0));
  return 1;
}

// Runs the checks from the general to the particular: server maintenance, a table known in full, a
// free seat, enough coins. A request goes out only when all of them pass.
void ArenaHallPage::SitDown(int table) {
  GameMgr& mgr = game_.game_mgr;
  if (mgr.m_bserver_maintain) {
    Inform("notice_maintain");
    return;
  }
  const auto found = mgr.m_tableinfo.find(table);
  const std::optional<double> fee =
      found != mgr.m_tableinfo.end() ? RoundFee(found->second, found->second.round) : std::nullopt;
  // A table that is not in the map has no fee, so the first test ends the check before found, then
  // the map's end, is dereferenced.
  if (!fee || !found->second.seated) {
    game_.host.log.Print("arena: table " + std::to_string(table) + " is not known in full yet");
    return;
  }
  const TableInfo& info = found->second;
  // An empty table that seats nobody is closed for maintenance.
  if (!info.cansit && mgr.GetTableUserCount(table) == 0) {
    Inform("notice_maintain");
    return;
  }
  // Somebody sits at the table and it takes no one else; the click is dropped without a message,
  // as the row already shows a game in progress.
  if (!info.cansit) return;
  // Coins equal to the fee are enough: with a fee of 500, a player with 500 goes on and one with
  // 499 gets the dialog for missing coins.
  if (static_cast<double>(game_.currency.GetCash()) < *fee) {
    ShortOfCoins(game_, platform::Layer::kDialog, false);
    return;
  }
  // The request is on record before it is made, so that an answer the service gives at once
  // finds it.
  game_.ui.OpenDialog(kCover);
  // SeatRefused and CurrentRound look the table up by this number when the answer comes.
  mgr.m_tableid = table;
  // No chair is held until Seated writes the one from the answer.
  mgr.m_chairid = -1;
  m_bsitdown = true;
  const UserInfo& own = game_.record_userdata.data.userinfo;
  if (platform::ArenaLobby* arena = ArenaOf(game_, kPageName))
    arena->SitDown(table, own.head, own.rank_score);
}

// Takes the server's answers by name and returns 0 for an event it does not know. "SitDownSuccese"
// and "TurnChampion" seat the player and pay at once; "NatSuccese" seats without paying.
int ArenaHallPage::Event_OnDesktop(std::string_view event, const platform::Value& p0,
                                   const platform::Value&) {
  if (event == "SitDownSuccese") {
    const int chair = IdOf(p0);
    // Only chairs 1 and 2 exist at a table; any other number is logged and leaves the cover up and
    // the request pending.
    if (chair != kChampion && chair != kChallenger) {
      game_.host.log.Print("arena: refused a seat in chair " + std::to_string(chair));
      return 1;
    }
    Seated(chair, true);
    return 1;
  }
  if (event == "SitDownFaild") {
    SeatRefused();
    return 1;
  }
  if (event == "NatSuccese") {
    // A peer link counts only while a seat request is pending. It normally means chair 2; after a
    // "TurnChampion" the chair is the one Seated stored then, which is 1, so the champion is not
    // moved to the challenger's side.
    if (m_bsitdown) Seated(m_bTurnChampion ? game_.game_mgr.m_chairid : kChallenger, false);
    return 1;
  }
  if (event == "NatFaild") {
    PeerLinkFailed();
    return 1;
  }
  if (event == "TurnChampion") {
    // Set before the champion is seated, so that a later "NatSuccese" keeps the stored chair.
    m_bTurnChampion = true;
    Seated(kChampion, true);
    return 1;
  }
  return 0;
}

// The table room opens for the chair the server gave. A seat taken at once pays the round's fee
// here, and the coins of chair 1 fly to the pool; a challenger who waited for the peer link pays
// when ready, in the table room.
void ArenaHallPage::Seated(int chair, bool pay) {
  GameMgr& mgr = game_.game_mgr;
  // The round and the chair are written before the table room opens, so they are in place for it
  // from the start.
  mgr.m_curround = CurrentRound();
  mgr.m_chairid = chair;
  game_.ui.Close(kCover);
  game_.ui.Close(kPageName);
  game_.ui.OpenWindow(kTableRoom, kTableRoomFromHall);
  if (!pay) return;
  // The script is fetched only after OpenWindow; without a table room script no fee is paid.
  if (auto* room = game_.ui.Script<ArenaTableRoom>(kTableRoom)) {
    room->PayFee();
    room->FlyMoneyToPool(kChampion);
  }
}

// The request is over: a seat just taken by another player is named; any other refusal says
// that the table could not seat the player.
void ArenaHallPage::SeatRefused() {
  m_bsitdown = false;
  game_.ui.Close(kCover);
  // Exactly one player at the table asked for means the other seat has just gone.
  const bool one_seated = game_.game_mgr.GetTableUserCount(game_.game_mgr.m_tableid) == 1;
  Inform(one_seated ? "talk_text6" : "arena_seat_refused");
}

void ArenaHallPage::PeerLinkFailed() {
  m_bsitdown = false;
  game_.ui.Close(kCover);
  Inform("talk_text5");
}

void ArenaHallPage::Inform(std::string_view text_id) {
  ArenaMessage(game_, text_id);
}

// Gives the round of the table asked for, or 1 while that table is unknown or its seats have not
// come.
int ArenaHallPage::CurrentRound() const {
  const auto& tables = game_.game_mgr.m_tableinfo;
  const auto found = tables.find(game_.game_mgr.m_tableid);
  return found != tables.end() && found->second.seated ? found->second.round : 1;
}

}  // namespace game
