#pragma once
// What the online pages ask of the network match service beyond platform::NetMatch and the
// requests of page_services.h: the arena server, the rooms on the local network and the
// leaderboards. Each is offered by a service that has it; a page reaches it by a cast of the
// host's service and writes a log line when the service lacks it. Answers never come back from
// these calls: they arrive later, between frames, through the match manager's callbacks and as
// desktop events to the open pages.

#include <string>
#include <string_view>

namespace game {

struct UserInfo;

// The arena server. Connecting and listing the lobby rooms is MatchLobby::RequestLobbyRoomCount;
// the match room of a table is that of the duel (DuelSearch: CreateRoom, JoinRoom with room 0,
// RoomUserCount, StartRace).
//
// Desktop events it raises: "JoinRoomSuccese" (a lobby room entered); "SitDownSuccese" (chair),
// "SitDownFaild", "NatSuccese", "NatFaild", "TurnChampion" (chair) and "TurnChallenger" (chair)
// for a seat; "OtherReady", "CreateRoom", "RefreshRoom", "UserUpdate", "StartLoading" and
// "ConnectGameServerFailed" at the table.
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

// A room on the local network as the browser lists it, and a user of the current room.
struct LanRoomRecord {
  std::string title = "room";
  int level = 1;  // the city: the index of its level row
  int playercount = 0;
  int playertotal = 0;
};
struct LanUserRecord {
  std::string name;
  int head = 0;
};

// The rooms on the local network. Making a room is MatchLobby::CreateLanRoom, forgetting them
// MatchLobby::ResetLan, and whether this side hosts the room platform::NetMatch::IsHost.
//
// Desktop events it raises: "RefreshRoom", "RefreshRoomInfo" (the room's position), "PreJoinRoom",
// "JoinRoomFailed", "UserUpdate", "StartLoading", "OnConnectionLost" and "QuitRoom".
class LanRooms {
 public:
  virtual ~LanRooms() = default;
  // Looks for rooms now; "RefreshRoom" follows when the list changed.
  virtual void DiscoverRooms() = 0;
  virtual int RoomCount() const = 0;
  // The room at a position from 0; false, and the record untouched, for a position out of range.
  virtual bool FillRoom(int position, LanRoomRecord& room) const = 0;
  virtual void JoinLanRoom(int position, const UserInfo& profile) = 0;
  // The room this side is in; false when none.
  virtual bool CurrentRoom(LanRoomRecord& room) const = 0;
  virtual int UserCount() const = 0;
  // The user at a place from 0 in the current room; false when there is none there.
  virtual bool FillUser(int place, LanUserRecord& user) const = 0;
  // The host starts the match, closes the room; the other side leaves it.
  virtual void StartMatch() = 0;
  virtual void CloseRoom() = 0;
  virtual void LeaveRoom() = 0;
};

// The leaderboards the server keeps. Rows arrive through the match manager (AddLadderRank,
// AddWeekRankList, AddRankList, then RequestOver); a profile through GetUserInfo. The weekly
// request with a prize after a won match is ProfileUploads::RequestWeekRank.
class Leaderboards {
 public:
  virtual ~Leaderboards() = default;
  // Ladder board 1 to 6.
  virtual void RequestLadderBoard(int board) = 0;
  // The weekly and the global list; the pages ask with -1.
  virtual void RequestWeekBoard(double score) = 0;
  virtual void RequestGlobalBoard(double score) = 0;
  // The profile of a player by server id.
  virtual void RequestProfileById(double id) = 0;
};

}  // namespace game
