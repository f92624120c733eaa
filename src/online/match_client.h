#pragma once
// Matches between two players: the rooms on the local network and the direct link between their
// games, the duel search and its room on the server, and the match itself: the play commands, the
// strokes with the table they started from, the aim, the rack and the common start, over either
// road.

#include <optional>

#include "game/scripts/online_services.h"
#include "game/scripts/page_services.h"
#include "online/online_context.h"
#include "platform/net_match.h"

namespace online {

class MatchClient : public platform::NetMatch,
                    public game::MatchLobby,
                    public game::MatchLink,
                    public game::PeerShots,
                    public game::DuelSearch,
                    public game::LanRooms {
 public:
  explicit MatchClient(OnlineContext& context);

  // platform::NetMatch
  void ReportCueObtained(std::string_view cue) override;
  void SendPlayCommand(int id, double number, std::string_view text) override;
  void SendTableChat(std::string_view text) override;
  void StartPeerMessages() override;
  bool IsHost() const override;
  void Shutdown() override;
  // game::MatchLobby
  void SetMatchLevel(int city, int desired_score) override;
  void ClearServerAndClient() override;
  void ResetLan() override;
  void CreateLanRoom(const game::LevelData& city, const game::UserInfo& host) override;
  void RequestLobbyRoomCount(std::string_view server, std::string_view channel) override;
  // game::MatchLink
  void StopMessages() override;
  void ReportArenaRound(bool won, int round, bool quit) override;
  void PostRackOrder(const platform::Tree& order) override;
  void ReportLoadOver() override;
  // game::PeerShots
  void SendStroke(double force) override;
  void SendAim() override;
  // game::DuelSearch
  void StartSearch() override;
  void StopSearch() override;
  void CreateRoom(const game::LevelData& city, const game::UserInfo& profile) override;
  void JoinRoom(int room, const game::UserInfo& profile) override;
  int RoomUserCount() const override;
  int OwnRoomIndex() const override;
  std::optional<game::RoomUser> RoomUserAt(int index) const override;
  void StartRace() override;
  void CloudFallback() override;
  void SetClientJoin() override;
  // game::LanRooms
  void DiscoverRooms() override;
  int RoomCount() const override;
  bool FillRoom(int position, game::LanRoomRecord& room) const override;
  void JoinLanRoom(int position, const game::UserInfo& profile) override;
  bool CurrentRoom(game::LanRoomRecord& room) const override;
  int UserCount() const override;
  bool FillUser(int place, game::LanUserRecord& user) const override;
  void StartMatch() override;
  void CloseRoom() override;
  void LeaveRoom() override;

 private:
  void NotYet(std::string_view what) const;

  OnlineContext& context_;
};

}  // namespace online
