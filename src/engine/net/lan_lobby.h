#pragma once
// The rooms on the local network: those that other games announce, and the one this game hosts.
// A room has two seats. Its maker hosts it: the room is announced by broadcast, and the guest
// reaches the host's match port over a direct TCP link, asks for the free seat, and is seated.
// When the host starts the match both sides load it and the link becomes the match's road. If
// that road goes down, the guest comes back over a new link to the same port and the host lets it
// into the same match.

#include <asio/io_context.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/lan_rooms.h"
#include "engine/net/match_road.h"
#include "engine/net/peer_match.h"
#include "platform/log.h"
#include "protocol/link.h"

namespace online {

// A player in a room as the other side sees it.
struct Seat {
  std::string name;
  int head = 0;
  std::string info;  // "country_vipexp_champion"
};

inline constexpr std::chrono::seconds kJoinWithin{5};     // a seat not given by then is refused
inline constexpr std::chrono::seconds kRedialEvery{2};    // the guest's calls back into a match
inline constexpr std::chrono::seconds kSeatAskWithin{5};  // a caller that asks nothing is dropped
inline constexpr std::size_t kMostCallers = 8;  // callers waiting to be heard; more are turned away

class LanLobby {
 public:
  // The desktop events the pages expect: "RefreshRoom", "PreJoinRoom", "UserUpdate",
  // "JoinRoomFailed", "StartLoading", "OnConnectionLost", "QuitRoom".
  using Tell = std::function<void(const std::string& event)>;

  LanLobby(asio::io_context& io, platform::Log& log, Tell tell,
           unsigned short discovery_port = engine::net::kLanPort);
  ~LanLobby();

  // Another port for the announcements, for games that keep to themselves; it takes effect from
  // the next discovery or room.
  void SetDiscoveryPort(unsigned short port) {
    discovery_port_ = port;
    browser_.reset();
  }
  // How long a match waits for a road that went down to come back.
  void SetGrace(std::chrono::milliseconds grace) { grace_ = grace; }

  // Starts hearing the rooms announced; Rooms() fills as they are heard.
  void Discover();
  // The rooms heard, in the order first heard.
  const std::vector<engine::net::LanRoom>& Rooms() const { return rooms_; }
  // Forgets the rooms heard and leaves or closes the own room.
  void Reset();

  // This game hosts a room of two seats for a city.
  void Host(int level, const Seat& own);
  // Asks the host of a heard room for its free seat.
  void Join(int position, const Seat& own);
  bool InRoom() const { return state_ != State::kNone && state_ != State::kJoining; }
  bool Hosting() const { return hosting_; }
  const engine::net::LanRoom& Room() const { return room_; }
  // The seated players, the host first.
  const std::vector<Seat>& Seats() const { return seats_; }
  // The host starts the match: both sides load it.
  void Start();
  void Close();
  void Leave();

  // The match the room started, once it has; the lobby keeps its road and brings it back.
  PeerMatch* Match() { return match_.get(); }
  const PeerMatch* Match() const { return match_.get(); }
  void EndMatch();

  // Once a frame.
  void Update(const platform::NetGame* game, Clock::time_point now);

 private:
  enum class State { kNone, kJoining, kSeated, kPlaying };
  struct Caller {
    std::unique_ptr<protocol::Link> link;
    Clock::time_point since;
  };

  void Announce(Clock::time_point now);
  void TakeCallers(const platform::NetGame* game, Clock::time_point now);
  // The host hears one caller's first message.
  void Answer(Caller& caller, const protocol::Message& ask, const platform::NetGame* game);
  void HearGuest();
  void HearHost();
  void Redial(const platform::NetGame* game, Clock::time_point now);
  void Forget();
  double Seconds(Clock::time_point now) const;

  asio::io_context& io_;
  platform::Log& log_;
  Tell tell_;
  unsigned short discovery_port_;
  std::unique_ptr<engine::net::LanBrowser> browser_;
  std::vector<engine::net::LanRoom> rooms_;
  Clock::time_point epoch_ = Clock::now();

  State state_ = State::kNone;
  bool hosting_ = false;
  engine::net::LanRoom room_;
  std::vector<Seat> seats_;
  int match_number_ = 0;
  std::chrono::milliseconds grace_ = kReconnectGrace;
  std::unique_ptr<protocol::Listener> listener_;
  std::unique_ptr<engine::net::LanAnnouncer> announcer_;
  std::vector<Caller> callers_;
  std::unique_ptr<protocol::Link>
      guest_;  // the host's link to its guest, or the guest's to its host
  std::optional<Clock::time_point> join_asked_;
  std::unique_ptr<PeerMatch> match_;
  std::unique_ptr<protocol::Link> redial_;
  Clock::time_point last_redial_{};
};

}  // namespace online
