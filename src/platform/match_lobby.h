#pragma once
// What the menus ask of the network match service before a match: the duel search's criteria,
// the rooms on the local network and the arena's lobby. A request returns at once; its answers
// arrive later, between frames, as desktop events to the open pages and through the arena's
// replies. A host without the service offers none of it; the menus then write a log line.

#include <string>
#include <string_view>

namespace platform {

// The own profile as a room shows it to the other side.
struct RoomProfile {
  std::string name;  // as typed; a room on the local network shows the display name for none
  int head = 0;      // the head icon's number
  // The duel's info text: "country_vipexp", or with "_titles" after it.
  std::string info;
  double rank_score = 0;  // ladder points
  double vipexp = 0;      // VIP points
  double champion = 0;    // arena titles
  std::string cue;        // the cue in use, a rented one included
};

class MatchLobby {
 public:
  virtual ~MatchLobby() = default;
  // The coming duel search: its city (the index of its level row), and the rank score near which
  // it looks.
  virtual void SetMatchLevel(int city, int desired_score) = 0;
  // Forgets the duel's server link and client state.
  virtual void ClearServerAndClient() = 0;
  // Forgets the LAN rooms seen and made.
  virtual void ResetLan() = 0;
  // Makes a LAN room for a city (the index of its level row), hosted by the profile.
  virtual void CreateLanRoom(int city, const RoomProfile& host) = 0;
  // Asks the arena lobby at a server address how many rooms it has; the answer comes back
  // through ArenaReplies.
  virtual void RequestLobbyRoomCount(std::string_view server, std::string_view channel) = 0;
};

}  // namespace platform
