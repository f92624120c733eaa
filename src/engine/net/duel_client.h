#pragma once
// The game's side of the duel search: it looks for an opponent in the city and near the score the
// menus chose, makes or joins the room of two the server gives it, keeps the room's players as
// their games described them, and hands the match to the relay once the host has started it. The
// versus page hears of it by the desktop events "CreateRoom" (make the room), "RefreshRoom" (join
// it), "UserUpdate" (the players changed), "StartLoading" (the match starts) and
// "JoinRoomFailed" (the room is gone).

#include <functional>
#include <optional>
#include <vector>

#include "engine/net/online_context.h"
#include "platform/duel_search.h"

namespace online {

class DuelClient {
 public:
  explicit DuelClient(OnlineContext& context);

  // The search's criteria, from the menus.
  void SetMatchLevel(int city, int desired_score);
  // Out of the search and of any room.
  void Clear();

  void StartSearch();
  void StopSearch();
  void CreateRoom(int city, const platform::RoomProfile& profile);
  void JoinRoom(int room, const platform::RoomProfile& profile);
  int RoomUserCount() const { return static_cast<int>(users_.size()); }
  int OwnRoomIndex() const { return own_; }
  std::optional<platform::RoomUser> RoomUserAt(int index) const;
  void StartRace();
  // Leaves the room; the other player's game hears of it.
  void Leave();
  bool InRoom() const { return in_room_; }
  bool IsHost() const { return host_; }

  // Told when the host has started the match: whether this side hosts it.
  void OnMatchStarts(std::function<void(bool host)> starts) { starts_ = std::move(starts); }

 private:
  void Raise(std::string_view event);
  nlohmann::json Described(const platform::RoomProfile& profile) const;

  OnlineContext& context_;
  int city_ = 1;
  double score_ = 1000;
  bool in_room_ = false;
  bool host_ = false;
  std::vector<platform::RoomUser> users_;     // as last told whole
  std::vector<platform::RoomUser> arriving_;  // being told
  int own_ = 0;
  std::function<void(bool)> starts_;
};

}  // namespace online
