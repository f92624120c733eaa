// The arena server's reports to the match manager: the lobby's rooms, the tables of the room the
// player is in with their fee chains and seats, the connection events and the notices for
// everyone. Everything here arrives from outside, so a record out of range is refused with a log
// line and changes nothing.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/page_services.h"
#include "platform/arena_lobby.h"

namespace game {
namespace {

constexpr std::string_view kWaitPage = "in_out_room";
constexpr std::string_view kRoomList = "arena_room_list";
constexpr std::string_view kHall = "arena";
constexpr std::string_view kTableRoom = "arena_inside";
constexpr std::string_view kLostPage = "lostserver";
constexpr std::string_view kRewardDialog = "rewards";
// The pages that hear of a leaving opponent, the first open one alone.
constexpr std::string_view kOtherLeaveRoad[] = {kTableRoom, "game", "loading"};
constexpr double kRoomListFresh = 1;  // the room list's open parameter after a new connection

constexpr double kFeeStep = 100;  // coins: fees from round 2 on are whole hundreds
// A product that lies a rounding error above a whole hundred is that hundred, not the next.
constexpr double kFeeSlack = 1e-9;

// Besides negative values this turns away NaN and the infinities, either of which would otherwise
// spread through each later product and sum.
bool IsCount(double value) {
  return std::isfinite(value) && value >= 0;
}

}  // namespace

// Builds the chain from its last entry onwards. With a fee of 100, a factor of 1.5 and three
// rounds it gives 100, 100, 200, 300: 150 rounds up to 200, and 200 times 1.5 is already whole.
std::vector<double> FeeChain(double initprize, double mutipower, int maxround) {
  if (maxround < 1 || maxround > kMaxArenaRounds || !IsCount(initprize) ||
      !std::isfinite(mutipower) || mutipower <= 0)
    return {};
  std::vector<double> chain(2, initprize);
  // Here entry is the chain's length after the push, so a table of one round skips the loop and
  // keeps its two equal amounts.
  for (int entry = 3; entry <= maxround + 1; ++entry) {
    // The rounded amount feeds the next product, so rounding adds up: factor 1.2 on 100 gives 200
    // and then 300, where the bare product would be 144.
    const double next = std::ceil(chain.back() * mutipower / kFeeStep - kFeeSlack) * kFeeStep;
    // A large factor can overflow to infinity within the allowed rounds. The whole chain is then
    // given up, not cut short, because RoundFee takes the number of rounds from its length.
    if (!std::isfinite(next)) return {};
    chain.push_back(next);
  }
  return chain;
}

// Index 0 only repeats the round-1 fee and is not read here. A chain of four amounts therefore
// answers rounds 1 to 3 and gives nothing for round 4.
std::optional<double> RoundFee(const TableInfo& table, int round) {
  if (!table.described || round < 1 || round >= static_cast<int>(table.prizeList.size()))
    return std::nullopt;
  return table.prizeList[static_cast<std::size_t>(round)];
}

void GameMgr::GetLobblyRoomCountOver() {
  // A complete room list ends the state that MsgMaintenance set.
  m_bserver_maintain = false;
  Ui& ui = game_.ui;
  ui.Close(kWaitPage);
  if (!ui.IsOpen(kRoomList)) {
    ui.OpenWindow(kRoomList, kRoomListFresh);
    return;
  }
  if (auto* list = ui.Script<Redrawable>(kRoomList)) list->UpdateInfo();
}

void GameMgr::GetTableInfo(int table, const platform::TableDescription& d) {
  platform::Log& log = game_.host.log;
  const std::string what = "GetTableInfo: table " + std::to_string(table);
  const auto* arena = dynamic_cast<const platform::ArenaLobby*>(&game_.host.net);
  // Without an arena lobby behind the network service, or when that lobby reports 0, the room the
  // player last asked to enter stands in.
  int room = arena != nullptr ? arena->LobbyRoomNumber() : 0;
  if (room == 0) room = m_lobby_roomid;
  const auto found = m_lobby_room.find(room);
  if (found == m_lobby_room.end()) {
    log.Print(what + " refused: the player is in no known lobby room");
    return;
  }
  const double tables = found->second.tablecount;
  // Tables left over from a larger room go first, whatever the checks below decide about this one:
  // in a room of 4 tables, entries 5 and up are dropped.
  std::erase_if(m_tableinfo, [tables](const auto& entry) { return entry.first > tables; });
  if (table < 1 || table > tables) {
    log.Print(what + " refused: room " + std::to_string(room) + " has " +
              std::to_string(static_cast<long long>(tables)) + " tables");
    return;
  }
  if (FindLevel(d.sceneindex) == nullptr) {
    log.Print(what + " refused: no city " + std::to_string(d.sceneindex));
    return;
  }
  // The chain is made before the map is touched, because the subscript below would create an entry
  // even for a bad description.
  std::vector<double> chain = FeeChain(d.initprize, d.mutipower, d.maxround);
  if (chain.empty() || !IsCount(d.trophy)) {
    log.Print(what + " refused: no fee chain or trophies from these numbers");
    return;
  }
  // A table described again keeps its seats and its seated flag; only the rules are overwritten.
  TableInfo& entry = m_tableinfo[table];
  entry.maxround = d.maxround;
  entry.trophy = d.trophy;
  entry.sceneindex = d.sceneindex;
  // The sum has to come before the move on the next line, which takes the chain's contents. For
  // 100, 100, 200, 300 it is 700.
  entry.prizeTotal = std::accumulate(chain.begin(), chain.end(), 0.0);
  entry.prizeList = std::move(chain);
  entry.described = true;
}

void GameMgr::UpdateTableInfo(int table, const platform::TableSeats& seats) {
  const std::string what = "UpdateTableInfo: table " + std::to_string(table);
  const auto found = m_tableinfo.find(table);
  // The description must come first, since the range of valid rounds below is taken from its
  // maxround.
  if (found == m_tableinfo.end() || !found->second.described) {
    game_.host.log.Print(what + " refused: its description has not arrived");
    return;
  }
  TableInfo& entry = found->second;
  if (seats.round < 1 || seats.round > entry.maxround) {
    game_.host.log.Print(what + " refused: no round " + std::to_string(seats.round));
    return;
  }
  if (!std::isfinite(seats.rank_score1) || !std::isfinite(seats.rank_score2)) {
    game_.host.log.Print(what + " refused: a ladder score is not a number");
    return;
  }
  // The cast assigns the base part alone, so the rules and fee chain held beside the seats stay as
  // they were.
  static_cast<platform::TableSeats&>(entry) = seats;
  entry.seated = true;

  Ui& ui = game_.ui;
  if (ui.IsOpen(kHall)) {
    if (auto* hall = ui.Script<ArenaHall>(kHall)) hall->UpdateInfoSingle(table);
  }
  if (ui.IsOpen(kTableRoom)) {
    if (auto* room = ui.Script<ArenaTableRoom>(kTableRoom)) room->UpdateUser();
  }
}

void GameMgr::OtherLeave() {
  // Cleared before a page is told, so the flag is already false while the page's handler runs. It
  // is raised again only when none of the pages is open.
  m_ohherleave = false;
  Ui& ui = game_.ui;
  for (const std::string_view name : kOtherLeaveRoad) {
    if (!ui.IsOpen(name)) continue;
    ui.GetPage(name)->Script().DesktopEvent("OtherLeave", 0.0, 0.0);
    return;
  }
  m_ohherleave = true;
}

void GameMgr::LostServer() {
  game_.ui.OpenDialog(kLostPage);
}

void GameMgr::LostNatServer() {
  // Closing comes first; in the other order the hall would be closed along with the rest.
  game_.ui.CloseAll();
  game_.ui.OpenWindow(kHall);
}

void GameMgr::MsgArenaRoundOver(std::string_view winner, std::string_view loser, bool final_round) {
  game_.ui.AddNoticeABeatB(winner, loser, final_round, false);
}

void GameMgr::MsgMaintenance() {
  m_bserver_maintain = true;
  game_.ui.AddNotice("notice_maintain");
}

void GameMgr::MsgRankChange(std::string_view player, int rank) {
  game_.ui.AddNoticeAGetRank(player, rank);
}

void GameMgr::GetAreanaReward(int place, std::string_view kind, std::string_view amount) {
  // The dialog's script receives the reward before the dialog opens. Without a script the loss is
  // logged and the dialog is opened all the same.
  if (auto* reward = game_.ui.Script<ArenaReward>(kRewardDialog)) {
    reward->SetData(place, kind, amount);
  } else {
    game_.host.log.Print("GetAreanaReward: no reward dialog for place " + std::to_string(place));
  }
  game_.ui.OpenDialog(kRewardDialog);
}

}  // namespace game
