#pragma once
// The arena's ranking periods: the trophies each player wins in a period, the places they make,
// and the rewards of the places once a period has ended, kept in the store until the player's
// game acknowledges each. Periods follow each other from Monday 1970-01-05 00:00 UTC.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/arena_settings.h"
#include "server/server.h"

namespace server {

class ArenaRanking {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since 1970-01-01 UTC

  ArenaRanking(Server& server, const ArenaSettings& settings, Clock now);
  ~ArenaRanking();
  ArenaRanking(const ArenaRanking&) = delete;
  ArenaRanking& operator=(const ArenaRanking&) = delete;

  std::int64_t Now() const { return now_(); }
  // The period a moment falls in, and the seconds left in it.
  std::int64_t PeriodOf(std::int64_t unix_seconds) const;
  std::int64_t SecondsLeft(std::int64_t unix_seconds) const;

  // The trophies a player holds in the current period, and its place there (none without any).
  double Trophies(PlayerId player);
  std::optional<int> PlaceOf(PlayerId player);
  // Trophies won now, under the name and flag the ranking shows.
  void AddTrophies(PlayerId player, const std::string& name, const std::string& country,
                   double trophies);
  // The ranking of the current period: the prizes by place and the seconds left, then a row a
  // place, best first.
  void SendRanking(Session& session);

  // Grants the rewards of every ended period not yet rewarded; false when there was none.
  bool SettlePeriods();
  // Sends the player's oldest reward unless one is out and not yet acknowledged.
  void DeliverReward(Session& session);
  // The game has collected a reward of its own; the next one follows.
  void Acknowledge(Session& session, std::int64_t reward);
  // A player whose session has gone: a reward it was sent goes again at its next contact.
  void Forget(PlayerId player) { reward_out_.erase(player); }

  // The name and flag the profiles area keeps for a player, or "player N" and "ZZ".
  std::pair<std::string, std::string> NameOf(PlayerId player);

 private:
  struct Statements;
  std::vector<PlayerId> Places(std::int64_t period, int rows);

  Server& server_;
  const ArenaSettings& settings_;
  Clock now_;
  std::unique_ptr<Statements> sql_;
  std::map<PlayerId, std::int64_t> reward_out_;  // the reward sent, not yet acknowledged
};

}  // namespace server
