#pragma once
// A real game of a test that plays another in the same process, on its own data folder and
// virtual clock, and hears only the rooms of this run's games.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/net/match_client.h"
#include "engine/net/table_bits.h"
#include "support/driven_options.h"
#include "support/road_session.h"

namespace online {

inline constexpr double kFrame = 1.0 / 60;

// A discovery port of this run's own, so that rooms of other runs are not heard.
inline unsigned short DiscoveryPort() {
  return static_cast<unsigned short>(40000 + getpid() % 20000);
}

// The options of a game that speaks to the server at `address` ("HOST:PORT") as `name`; with no
// address, one that plays on the local network beside the server it runs itself.
inline apps::HostOptions PlayerOptions(const std::filesystem::path& folder, std::uint64_t seed,
                                       const std::string& address, const std::string& name) {
  apps::HostOptions options = test::DrivenOptionsIn(folder, seed);
  options.server = address;
  if (!name.empty()) options.name = name;
  return options;
}

struct Player : test::RoadSession {
  Player(const std::filesystem::path& folder, std::uint64_t seed, const std::string& address = {},
         const std::string& name = {})
      : Player(PlayerOptions(folder, seed, address, name)) {}
  explicit Player(apps::HostOptions start) : RoadSession(std::move(start)) {
    FinishTheTutorial();
    host.BindNetwork(game);
    Net().Lan().SetDiscoveryPort(DiscoveryPort());
  }
  MatchClient& Net() { return dynamic_cast<MatchClient&>(game.host.net); }
  game::GameMgr& Mgr() { return game.game_mgr; }
  double Coins() { return game.currency.m_cash; }
  int Level() { return game.record_userdata.GetLv(); }
  const game::UserInfo& Profile() { return game.record_userdata.data.userinfo; }
  TableBits Table() { return TableBits::Of(host.Table()); }
  bool AtRest() {
    const auto& cue = host.Table().Service();
    return !cue.ShotRunning() && !cue.ReplayQueued() && !Mgr().m_bHitWhiteBall &&
           Mgr().m_bclientSimulateover && (Net().Match() == nullptr || !Net().Match()->Replaying());
  }
  bool OurTurn() {
    const game::PlayerInfo* player = Mgr().m_curPlayerInfo;
    return player != nullptr && player->playerType == game::TYPE_LOCAL && AtRest() &&
           Shown("game/touch");
  }
};

}  // namespace online
