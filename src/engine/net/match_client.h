#pragma once
// Matches between two players: the rooms on the local network and the direct link between their
// games, the duel search and its room on the server, and the match itself: the play commands, the
// strokes with the table they started from, the aim, the rack and the common start, over either
// road.

#include <asio/io_context.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/duel_client.h"
#include "engine/net/lan_lobby.h"
#include "engine/net/lan_rooms.h"
#include "engine/net/online_context.h"
#include "engine/net/relay_road.h"
#include "platform/duel_search.h"
#include "platform/lan_rooms.h"
#include "platform/match_lobby.h"
#include "platform/net_match.h"

namespace online {

class MatchClient : public platform::NetMatch,
                    public platform::MatchLobby,
                    public platform::MatchLink,
                    public platform::PeerShots,
                    public platform::DuelSearch,
                    public platform::LanRooms {
 public:
  // Rooms are announced and heard on `discovery_port`, which every game on the network shares.
  explicit MatchClient(OnlineContext& context,
                       unsigned short discovery_port = engine::net::kLanPort);
  ~MatchClient() override;

  // Once a frame: what the peer and the rooms sent reaches the game.
  void UpdateMatch();
  // This side's app went to the background, or came back; the peer waits for it a while.
  void ReportAppAway(bool away);
  // A match over another road than the room's link (the server's relay); it takes the place of
  // any match being played, and the game hears it as it hears a match on the local network.
  void PlayOver(std::unique_ptr<MatchRoad> road, bool host);
  // A match through the server's relay, with its other player there now; the arena's tables
  // start theirs so too.
  void PlayOverRelay(bool host);
  // The match being played with a peer, if one is.
  const PeerMatch* Match() const;
  PeerMatch* Match();
  // The rooms of games that keep to themselves, and the wait for a lost peer.
  LanLobby& Lan() { return lan_; }

  // platform::NetMatch
  void ReportCueObtained(std::string_view cue) override;
  void SendPlayCommand(int id, double number, std::string_view text) override;
  void SendTableChat(std::string_view text) override;
  void StartPeerMessages() override;
  bool IsHost() const override;
  void Shutdown() override;
  // platform::MatchLobby
  void SetMatchLevel(int city, int desired_score) override;
  void ClearServerAndClient() override;
  void ResetLan() override;
  void CreateLanRoom(int city, const platform::RoomProfile& host) override;
  void RequestLobbyRoomCount(std::string_view server, std::string_view channel) override;
  // platform::MatchLink
  void StopMessages() override;
  void ReportArenaRound(bool won, int round, bool quit) override;
  void PostRackOrder(const platform::Tree& order) override;
  void ReportLoadOver() override;
  // platform::PeerShots
  void SendStroke(double force) override;
  void SendAim() override;
  // platform::DuelSearch
  void StartSearch() override;
  void StopSearch() override;
  void CreateRoom(int city, const platform::RoomProfile& profile) override;
  void JoinRoom(int room, const platform::RoomProfile& profile) override;
  int RoomUserCount() const override;
  int OwnRoomIndex() const override;
  std::optional<platform::RoomUser> RoomUserAt(int index) const override;
  void StartRace() override;
  void CloudFallback() override;
  void SetClientJoin() override;
  // platform::LanRooms
  void DiscoverRooms() override;
  int RoomCount() const override;
  bool FillRoom(int position, platform::LanRoomRecord& room) const override;
  void JoinLanRoom(int position, const platform::RoomProfile& profile) override;
  bool CurrentRoom(platform::LanRoomRecord& room) const override;
  int UserCount() const override;
  bool FillUser(int place, platform::LanUserRecord& user) const override;
  void StartMatch() override;
  void CloseRoom() override;
  void LeaveRoom() override;

 private:
  void NotYet(std::string_view what) const;
  void Tell(const std::string& event);

  OnlineContext& context_;
  // The links to a peer and the room announcements work here: this io_context is polled with the
  // frames, so nothing of them reaches the game but between frames.
  asio::io_context io_;
  LanLobby lan_;
  // The duel search and the relay's messages for the match it starts.
  RelayInbox relay_inbox_;
  DuelClient duel_;
  std::unique_ptr<PeerMatch> road_match_;
  std::vector<std::string> told_;  // desktop events for the pages, raised between frames
};

}  // namespace online
