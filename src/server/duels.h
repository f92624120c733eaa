#pragma once
// The duel search. A game looking for an opponent names its city and its ladder score; the
// server pairs two players of one city whose scores lie within a window that widens the longer
// they wait, and makes them a room of two: the one who waited longer hosts it. The host describes
// the room with its profile, the other joins it with its own, each sees both, and the host starts
// the match, which then travels through the relay. A room lives until both have left it, so that
// a rematch starts in it again.
//
// Only the players of a room act on it, and only the host starts its match.

#include <asio/steady_timer.hpp>
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "server/relay.h"
#include "server/server.h"

namespace server {

class Duels {
 public:
  // The window of scores around a player's own: this wide at once, and wider by this much for
  // each second of waiting.
  static constexpr double kWindow = 150;
  static constexpr double kWindowPerSecond = 50;
  // A host that does not describe its room within this long loses it.
  static constexpr std::chrono::seconds kMakeRoomWithin{10};

  Duels(Server& server, Relay& relay);

  std::size_t Searching() const { return searching_.size(); }
  std::size_t Rooms() const { return rooms_.size(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Search {
    int city = 0;
    double score = 0;
    Clock::time_point since;
  };
  struct User {
    std::string name;
    int head = 0;
    std::string info;
    double rank_score = -1;
  };
  struct Room {
    int city = 0;
    PlayerId host = 0, guest = 0;
    std::optional<User> host_user, guest_user;
    bool in_host = false, in_guest = false;  // still in the room
    Clock::time_point made;
  };
  using RoomId = std::uint64_t;

  void StartSearch(Session& session, const protocol::Message& message);
  void StopSearch(Session& session);
  void MakeRoom(Session& session, const protocol::Message& message);
  void Join(Session& session, const protocol::Message& message);
  void Start(Session& session);
  void Leave(PlayerId player);
  void Left(Session& session);

  // Pairs whoever can be paired now.
  void Match();
  void Open(PlayerId host, PlayerId guest, int city);
  void TellUsers(const Room& room);
  void Tell(PlayerId player, std::string_view kind,
            nlohmann::json fields = nlohmann::json::object());
  void Tick();
  Room* RoomOf(PlayerId player, RoomId* id = nullptr);

  Server& server_;
  Relay& relay_;
  std::map<PlayerId, Search> searching_;
  std::map<RoomId, Room> rooms_;
  std::map<PlayerId, RoomId> room_of_;
  RoomId next_room_ = 1;
  asio::steady_timer tick_;
};

}  // namespace server
