#pragma once
// The online duel: the search for an opponent by the city and score the menus gave
// (MatchLobby::SetMatchLevel), the room of two it leads to, and the start of the match. Its
// answers are the desktop events "CreateRoom", "RefreshRoom", "UserUpdate", "StartLoading",
// "JoinRoomFailed", "natlost" and "RetryConnection", raised between frames. Leaving the game is
// NetMatch::Shutdown and the room's host NetMatch::IsHost. A host that lacks the service has no
// online duel: every duel is then played against the computer opponent.

#include <optional>
#include <string>

#include "platform/match_lobby.h"

namespace platform {

// A player in the room of an online duel, as that player's device sent the profile: the name as
// typed, the head number, the info text ("country_vipexp", or with "_titles" after it) and the
// rank score when it was sent.
struct RoomUser {
  std::string name;
  int head = 0;
  std::string info;
  std::optional<double> rank_score;
};

class DuelSearch {
 public:
  virtual ~DuelSearch() = default;
  virtual void StartSearch() = 0;
  // Takes this player out of the search; safe when none runs.
  virtual void StopSearch() = 0;
  // A room for the duel in a city (the index of its level row), made or joined with the own
  // profile as the peer will see it.
  virtual void CreateRoom(int city, const RoomProfile& profile) = 0;
  virtual void JoinRoom(int room, const RoomProfile& profile) = 0;
  // The players in the room, this device's place among them from 0, and a player by place.
  virtual int RoomUserCount() const = 0;
  virtual int OwnRoomIndex() const = 0;
  virtual std::optional<RoomUser> RoomUserAt(int index) const = 0;
  // The room's host starts the match; both sides then receive "StartLoading".
  virtual void StartRace() = 0;
  // The search goes on through the server when the direct link to a room failed.
  virtual void CloudFallback() = 0;
  // Back in the room after a match, ready for a rematch.
  virtual void SetClientJoin() = 0;
};

}  // namespace platform
