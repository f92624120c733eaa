#pragma once
// The game as its network services reach it: the answers of the profile server, the arena server
// and a peer go on to the match manager, and what the services read of the running match comes
// from it. One per game; the host binds Binding() into its network service once the game is made.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/arena_lobby.h"
#include "platform/net_game.h"
#include "platform/net_match.h"
#include "platform/server_profiles.h"

namespace game {

class Game;

class NetReplies final : public platform::ProfileReplies,
                         public platform::ArenaReplies,
                         public platform::PeerReplies {
 public:
  explicit NetReplies(Game& game);
  NetReplies(const NetReplies&) = delete;
  NetReplies& operator=(const NetReplies&) = delete;

  // The game with its host's pages, table and identity, for the network service.
  const platform::NetGame& Binding() const { return binding_; }

  // platform::ProfileReplies
  void GetUserInfoResult(const platform::NetProfile& profile, std::string_view id,
                         bool own) override;
  void GetUserInfo(const platform::NetProfile& profile, std::string_view id) override;
  void GetAllCueResult(std::string_view cues) override;
  void GetLadderScoreResult(int place, double minscore, double maxscore) override;
  void AddLadderRank(const platform::LadderRow& row) override;
  void AddRankList(std::string_view name, double score, std::string_view country,
                   double id) override;
  void AddWeekRankList(std::string_view row, double score) override;
  void RequestOver() override;
  platform::NetProfile DeviceProfile() const override;
  std::string OwnedCues() const override;
  std::string RecordedServer() const override;

  // platform::ArenaReplies
  void VerMismatching() override;
  void ServerMaintain() override;
  void LostServer() override;
  void LostNatServer() override;
  void GetLobblyRoomCount(int room, double users, double tables) override;
  void GetLobblyRoomCountOver() override;
  void LobbyRoomEntered(int room) override;
  void GetTableInfo(int table, const platform::TableDescription& description) override;
  void UpdateTableInfo(int table, const platform::TableSeats& seats) override;
  void OtherLeave() override;
  void Talk(std::string_view text) override;
  void MsgArenaRoundOver(std::string_view winner, std::string_view loser,
                         bool final_round) override;
  void MsgBuyCue(std::string_view player, std::string_view cue) override;
  void MsgRankChange(std::string_view player, int rank) override;
  void MsgMaintenance() override;
  void ArenaRankReward(std::string_view kinds, std::string_view amounts, double seconds) override;
  void ArenaRank(int place, std::string_view name, std::string_view country, double trophy,
                 double id) override;
  void GetAreanaReward(int place, std::string_view kind, std::string_view amount) override;
  bool RewardOpen() const override;
  bool InArena() const override;
  int OwnChair() const override;
  std::optional<platform::TableSeats> OwnTableSeats() const override;

  // platform::PeerReplies
  platform::MatchView Match() const override;
  void PeerCommand(int id, double number, std::string_view text) override;
  bool TakeRack(const std::array<int, platform::kRackBalls>& balls) override;
  void OtherEnterBack() override;
  void OtherEnterFront() override;
  void Pause() override;
  void RetryConnectionSuccess() override;
  void RetryConnectionFail() override;
  void ClientSimulateOver() override;

 private:
  Game& game_;
  platform::NetGame binding_;
};

}  // namespace game
