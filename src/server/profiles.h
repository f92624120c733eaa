#pragma once
// Profiles, cue lists and the leaderboards: per player the profile the game uploads after every
// counted match and the list of owned cues, and the boards made from them: the six ladder boards
// (one a tier, by rank score), the weekly list (the prizes won this week, from Monday 00:00 UTC)
// and the global list (by rank score). Each board answers with its best kBoardRows rows and ends
// with "board_end".
//
// Scores, coins and crystals are the game's word: the server keeps them as told and checks only
// their bounds. What it does guard is whose they are: every write is the signed-in player's own.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/server.h"

namespace server {

// A ladder tier's score range, both ends included.
struct TierRange {
  double minscore = 0;
  double maxscore = 0;
};

inline constexpr int kTiers = 6;
// The tiers of a new server, until an operator edits the table ladder_tiers.
inline constexpr std::array<TierRange, kTiers> kDefaultTiers{
    {{0, 1099}, {1100, 1299}, {1300, 1499}, {1500, 1699}, {1700, 1899}, {1900, 5000}}};

// The tier, 1 to 6, of a rank score: the first whose range holds the score rounded down, and
// tier 1 when none does. The game shows a player's tier by the same rule.
int TierOf(double rank_score, const std::array<TierRange, kTiers>& tiers);

// The week a moment falls in, counted from the week of 1970-01-01; weeks begin on Mondays at
// 00:00 UTC.
std::int64_t WeekOf(std::int64_t unix_seconds);

class Profiles {
 public:
  static constexpr int kBoardRows = 100;
  static constexpr int kOpponents = 10;         // profiles in the answer to a request for opponents
  using Clock = std::function<std::int64_t()>;  // seconds since 1970-01-01 UTC

  explicit Profiles(Server& server, Clock now = {});
  ~Profiles();
  Profiles(const Profiles&) = delete;
  Profiles& operator=(const Profiles&) = delete;

  const std::array<TierRange, kTiers>& Tiers() const { return tiers_; }

 private:
  struct Statements;

  void Put(Session& session, const protocol::Message& message);
  void Get(Session& session, const protocol::Message& message);
  void Of(Session& session, const protocol::Message& message);
  void GetCues(Session& session);
  void PutCues(Session& session, const protocol::Message& message);
  void SendTiers(Session& session);
  void AddPrize(Session& session, const protocol::Message& message);
  void SendBoard(Session& session, const protocol::Message& message);

  void SendOpponents(Session& session, PlayerId player);
  void SendLadder(Session& session, int tier);
  void SendWeek(Session& session);
  void SendGlobal(Session& session);
  std::int64_t CurrentWeek();

  Server& server_;
  Clock now_;
  std::array<TierRange, kTiers> tiers_ = kDefaultTiers;
  std::optional<std::int64_t> week_;  // the week of the last prize, whose older sums are gone
  std::unique_ptr<Statements> sql_;
};

}  // namespace server
