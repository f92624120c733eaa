#pragma once
// The arena server: its lobby rooms, a room's tables and their seats, a seat and the table's
// match, the ranking with its rewards and the notices for everyone. Listing the lobby rooms is
// MatchLobby::RequestLobbyRoomCount; the match room of a table is that of the duel (DuelSearch:
// CreateRoom, JoinRoom with room 0, RoomUserCount, StartRace). A request returns at once; the
// answers reach the game between frames, through ArenaReplies and as desktop events:
// "JoinRoomSuccese" (a lobby room entered); "SitDownSuccese" (chair), "SitDownFaild",
// "NatSuccese", "NatFaild", "TurnChampion" (chair) and "TurnChallenger" (chair) for a seat;
// "OtherReady", "CreateRoom", "RefreshRoom", "UserUpdate", "StartLoading",
// "ConnectGameServerFailed" and "GameOver" at the table.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The server's description of a table: the rules, and the round-1 fee with the factor by which
// the fee grows from round to round.
struct TableDescription {
  int maxround = 0;
  double trophy = 0;     // trophies for winning the final
  int sceneindex = 0;    // the table's city: the index of its level row
  double initprize = 0;  // coins
  double mutipower = 1;
};

// The server's seat update of a table: chair 1 the champion, chair 2 the challenger. A head not
// above 0 is an empty chair; a ladder score not above 0 is not shown.
struct TableSeats {
  int round = 1;
  bool cansit = false;
  int head1 = 0, head2 = 0;
  std::string name1 = {}, name2 = {};
  std::string country1 = {}, country2 = {};
  double rank_score1 = 0, rank_score2 = 0;
};

class ArenaLobby {
 public:
  virtual ~ArenaLobby() = default;
  // Closes the link to the arena server; safe when none is open.
  virtual void CloseArena() = 0;
  // The lobby room the player is in, from 1; 0 when none.
  virtual int LobbyRoomNumber() const = 0;
  virtual void EnterLobbyRoom(int room) = 0;
  virtual void LeaveLobbyRoom() = 0;
  // A seat at a table of the lobby room, with the player's head icon and ladder score.
  virtual void SitDown(int table, int head, double rank_score) = 0;
  virtual void LeaveTable() = 0;
  // The player in that chair (1 champion, 2 challenger) is ready for the round.
  virtual void ReportReady(int chair) = 0;
  // The operator's command that announces maintenance; the server decides whether to obey.
  virtual void SendMaintenance() = 0;
};

// What the arena server's answers tell the game, and what the service reads of the game. The
// game implements it; the service calls it between frames only. Every value comes from outside
// and is checked by the game before it is used.
class ArenaReplies {
 public:
  virtual ~ArenaReplies() = default;
  // The server refused this version, or is down for maintenance.
  virtual void VerMismatching() = 0;
  virtual void ServerMaintain() = 0;
  // The link to the arena server is lost, or the table's match link is.
  virtual void LostServer() = 0;
  virtual void LostNatServer() = 0;
  // A lobby room with its players and tables, then the end of the list.
  virtual void GetLobblyRoomCount(int room, double users, double tables) = 0;
  virtual void GetLobblyRoomCountOver() = 0;
  // The server has let the player into a lobby room, from 1.
  virtual void LobbyRoomEntered(int room) = 0;
  // A table of the current room, from 1: its rules, then its seats.
  virtual void GetTableInfo(int table, const TableDescription& description) = 0;
  virtual void UpdateTableInfo(int table, const TableSeats& seats) = 0;
  // The opponent at the table left.
  virtual void OtherLeave() = 0;
  // A chat line of the other chair.
  virtual void Talk(std::string_view text) = 0;
  // Notices for everyone: a round won, a notable cue got, a rank reached, maintenance to come.
  virtual void MsgArenaRoundOver(std::string_view winner, std::string_view loser,
                                 bool final_round) = 0;
  virtual void MsgBuyCue(std::string_view player, std::string_view cue) = 0;
  virtual void MsgRankChange(std::string_view player, int rank) = 0;
  virtual void MsgMaintenance() = 0;
  // The ranking period: the rewards by place ("_"-joined kinds and amounts) and the seconds left,
  // then its places from 1.
  virtual void ArenaRankReward(std::string_view kinds, std::string_view amounts,
                               double seconds) = 0;
  virtual void ArenaRank(int place, std::string_view name, std::string_view country, double trophy,
                         double id) = 0;
  // A ranking reward for the player: the place reached, the reward's kind and amount. It opens
  // the reward dialog.
  virtual void GetAreanaReward(int place, std::string_view kind, std::string_view amount) = 0;

  // The reward dialog is still open: its reward is not collected yet.
  virtual bool RewardOpen() const = 0;
  // The game plays in the arena: a match room it asks for is its table's.
  virtual bool InArena() const = 0;
  // The chair the player sits in at the table: 1 the champion, 2 the challenger.
  virtual int OwnChair() const = 0;
  // The seats of the player's table once its seat update has come; nothing before.
  virtual std::optional<TableSeats> OwnTableSeats() const = 0;
};

}  // namespace platform
