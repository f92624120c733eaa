#pragma once
// Two real games on one machine, each on its own data folder and virtual clock, that hear only
// each other's rooms, and the frames that run them side by side.

#include <unistd.h>

#include <chrono>
#include <functional>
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

struct Player : test::RoadSession {
  Player(const std::filesystem::path& folder, std::uint64_t seed)
      : Player(test::DrivenOptionsIn(folder, seed)) {}
  explicit Player(apps::HostOptions start) : RoadSession(std::move(start)) {
    FinishTheTutorial();
    host.BindNetwork(game);
    Net().Lan().SetDiscoveryPort(DiscoveryPort());
  }
  MatchClient& Net() { return dynamic_cast<MatchClient&>(game.host.net); }
  game::GameMgr& Mgr() { return game.game_mgr; }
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

// Both games run frame by frame until `done`, for at most `seconds` of their clocks.
inline bool Together(Player& a, Player& b, double seconds, const std::function<bool()>& done) {
  for (double t = 0; t < seconds; t += kFrame) {
    if (done()) return true;
    a.driver.Frame();
    b.driver.Frame();
  }
  return done();
}

// The same until `done`, for at most `seconds` of the wall clock: for what waits on real time.
inline bool TogetherFor(Player& a, Player& b, std::chrono::milliseconds seconds,
                        const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + seconds;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    a.driver.Frame();
    b.driver.Frame();
  }
  return done();
}

}  // namespace online
