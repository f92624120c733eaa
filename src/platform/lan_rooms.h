#pragma once
// The rooms on the local network. Making a room is MatchLobby::CreateLanRoom, forgetting them
// MatchLobby::ResetLan, and whether this side hosts the room NetMatch::IsHost. The service's
// answers are the desktop events "RefreshRoom", "RefreshRoomInfo" (the room's position),
// "PreJoinRoom", "JoinRoomFailed", "UserUpdate", "StartLoading", "OnConnectionLost" and
// "QuitRoom", raised between frames.

#include <string>

#include "platform/match_lobby.h"

namespace platform {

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

class LanRooms {
 public:
  virtual ~LanRooms() = default;
  // Looks for rooms now; "RefreshRoom" follows when the list changed.
  virtual void DiscoverRooms() = 0;
  virtual int RoomCount() const = 0;
  // The room at a position from 0; false, and the record untouched, for a position out of range.
  virtual bool FillRoom(int position, LanRoomRecord& room) const = 0;
  virtual void JoinLanRoom(int position, const RoomProfile& profile) = 0;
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

}  // namespace platform
