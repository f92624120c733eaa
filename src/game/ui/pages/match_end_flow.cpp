/*
 * Takes the game from a finished match to the page that continues its mode, then offers a rented
 * cue that ran out meanwhile. The branch is picked from two fields, the menu's g_gamemodel and the
 * match's m_mode, and the arena branch also moves the round and chair kept in GameMgr. Messages to
 * the peer and the arena server go through one optional interface of the network service, looked
 * up again at each call. The smaller functions are called from the leave and result dialogs too,
 * in an order of their own.
 */
#include "game/ui/pages/match_end_flow.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/progression_tables.h"
#include "platform/net_match.h"

namespace game {
namespace {

constexpr const char* kHudPage = "game";
constexpr const char* kVersusPage = "vs";
constexpr const char* kTournamentPage = "tournament";
constexpr const char* kTournamentResultPage = "tournament_wl";
constexpr const char* kArenaHall = "arena";
constexpr const char* kArenaTableRoom = "arena_inside";
constexpr const char* kResultDialog = "winlose";
constexpr const char* kLeaveDialog = "quitgame";
constexpr const char* kTrialOfferPage = "endtrial";
constexpr double kVersusResultView = 2;     // the versus page's open parameter for its result
constexpr double kTableRoomAfterMatch = 2;  // the table room's open parameter after a match
constexpr int kChampionChair = 1;
constexpr int kChallengerChair = 2;

// A network service that does not implement MatchLink yields nullptr, so both callers test the
// result before using it.
platform::MatchLink* Link(Game& game) {
  return dynamic_cast<platform::MatchLink*>(&game.host.net);
}

// The arena table of the match; nullptr (and a log line) when the server never described it.
const TableInfo* CurrentTable(Game& game) {
  const GameMgr& mgr = game.game_mgr;
  const auto table = mgr.m_tableinfo.find(mgr.m_tableid);
  // The pointer aims into GameMgr's own map and holds only as long as that entry stays there.
  if (table != mgr.m_tableinfo.end()) return &table->second;
  game.host.log.Print("match end: no arena table " + std::to_string(mgr.m_tableid));
  return nullptr;
}

// The prize is worked out once, so the daily task counts the same rounded amount that is added as
// cash.
void PayArenaFinal(Game& game, const TableInfo& table) {
  const double prize = ArenaFinalPrize(table.prizeTotal);
  RecordUserdata& record = game.record_userdata;
  record.AddDailyTask("daily_task_arena_coin", prize);
  record.AddDailyTask("daily_task_arena_champion", 1);
  game.currency.AddCash(prize, true);
}

// With round 2 of 3 the result is reported, the chair may change and the counter becomes 3; with
// round 3 of 3 the hall opens and a winner is paid. The report goes out before the counter rises,
// so it carries the number of the round just played.
void ArenaRoundEnd(Game& game) {
  GameMgr& mgr = game.game_mgr;
  StopPeerMessages(game);
  const TableInfo* table = CurrentTable(game);
  // An unknown table counts as zero rounds, which leads to the final branch: the hall opens, but
  // no prize can be paid without the table.
  const int maxround = table == nullptr ? 0 : table->maxround;
  if (mgr.m_curround >= maxround) {
    // Collusion costs the table's record on the server, not the winner's coins here.
    ReportArenaRound(game, mgr.m_bArenaCheating ? false : mgr.m_bWin, mgr.m_curround, false);
    game.ui.OpenWindow(kArenaHall);
    if (mgr.m_bWin && table != nullptr) PayArenaFinal(game, *table);
    return;
  }
  ReportArenaRound(game, mgr.m_bWin, mgr.m_curround, false);
  // A winner from chair 2 moves to chair 1 and a loser from chair 1 to chair 2; otherwise the
  // chair stays.
  if (mgr.m_bWin && mgr.m_chairid == kChallengerChair) mgr.m_chairid = kChampionChair;
  if (!mgr.m_bWin && mgr.m_chairid == kChampionChair) mgr.m_chairid = kChallengerChair;
  mgr.m_curround += 1;
}

// The order of the tests decides when both fields match: a duel goes first, then MODE_CHANMPIN,
// then the arena.
void ContinueByMode(Game& game) {
  const GameMgr& mgr = game.game_mgr;
  if (game.g_gamemodel == G_MODE_PK) {
    StopPeerMessages(game);
    game.ui.OpenWindow(kVersusPage, kVersusResultView);
  } else if (mgr.m_mode == MODE_CHANMPIN) {
    if (auto* bracket = game.ui.Script<TournamentBracket>(kTournamentPage)) {
      bracket->SetFirst(false);
    }
    game.ui.OpenWindow(kTournamentResultPage);
  } else if (game.g_gamemodel == G_MODE_ARENA) {
    ArenaRoundEnd(game);
  } else {
    game.ui.OpenDialog(kResultDialog);
  }
}

// The flag drops before the dialog opens, so one expiry leads to one offer.
void OfferExpiredCue(Game& game) {
  if (!game.g_poptrialcue) return;
  game.g_poptrialcue = false;
  game.ui.OpenDialog(kTrialOfferPage, std::string("trial_over"));
  if (auto* offer = game.ui.Script<TrialOffer>(kTrialOfferPage)) {
    offer->SetCue(game.g_poptrialcuename);
  }
}

}  // namespace

void MatchEndFlow(Game& game) {
  // A leave dialog still up would stand over the result and abandon a match already decided.
  game.ui.Close(kLeaveDialog);
  // Arena and LAN matches keep the HUD for now; ArenaGameOver and the result dialog's Leave close
  // it later.
  if (game.g_gamemodel != G_MODE_ARENA && game.g_gamemodel != G_MODE_WIFI) {
    game.ui.Close(kHudPage);
  }
  ContinueByMode(game);
  OfferExpiredCue(game);
}

int ArenaGameOver(Game& game) {
  game.ui.Close(kLeaveDialog);
  game.ui.Close(kHudPage);
  game.ui.OpenWindow(kArenaTableRoom, kTableRoomAfterMatch);
  AskForInterstitial(game);
  game.game_mgr.StopGame();
  return 1;
}

void AskForInterstitial(Game& game) {
  // The level is held inside the table before it serves as an index: with five rows, level 7 reads
  // row 4. The table needs at least one row.
  const int level =
      std::clamp(game.record_userdata.GetVipLv(), 0, static_cast<int>(exl_vip_data.size()) - 1);
  if (exl_vip_data[static_cast<std::size_t>(level)].ad) return;
  game.host.phone.Request(platform::SystemEvent::SE_SHOW_INTER);
}

void StopPeerMessages(Game& game) {
  if (platform::MatchLink* link = Link(game)) {
    link->StopMessages();
  } else {
    game.host.log.Print("match end: the network service keeps no peer messages to stop");
  }
}

void ReportArenaRound(Game& game, bool won, int round, bool quit) {
  game.host.log.Print("arena round " + std::to_string(round) + (won ? " won" : " lost") +
                      (quit ? ", quit" : ""));
  if (platform::MatchLink* link = Link(game)) link->ReportArenaRound(won, round, quit);
}

double ArenaFinalPrize(double prize_total) {
  // Four fifths rather than 0.8: whole pools stay exact before the rounding.
  return std::ceil(prize_total * 4 / 5);
}

}  // namespace game
