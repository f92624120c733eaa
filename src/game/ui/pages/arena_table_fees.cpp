/*
 * Computes fees, pool and payout from a table's fee chain, keeping no state; ArenaCashOut rests on
 * ArenaPool's sum.
 */
#include "game/ui/pages/arena_table_fees.h"

#include <cmath>
#include <cstddef>

#include "game/scripts/match/game_mgr.h"

namespace game {

long long ArenaRoundFee(const TableInfo& table, int round) {
  const double fee = RoundFee(table, round).value_or(0);
  // A NaN or infinite fee must not reach the cast, which is undefined for it.
  return std::isfinite(fee) && fee > 0 ? static_cast<long long>(std::floor(fee)) : 0;
}

// An unusable entry adds nothing yet still takes its place in the count, and fractions are summed
// unrounded.
double ArenaPool(const TableInfo& table, int fees) {
  double pool = 0;
  for (std::size_t i = 0; i < table.prizeList.size() && static_cast<int>(i) < fees; ++i) {
    const double fee = table.prizeList[i];
    if (std::isfinite(fee) && fee > 0) pool += fee;
  }
  return pool;
}

int ArenaFeesInPool(int round, bool champion_counted, bool challenger_ready, bool landing) {
  if (round <= 1) return (champion_counted ? 1 : 0) + (challenger_ready ? 1 : 0);
  return round + (challenger_ready || landing ? 1 : 0);
}

long long ArenaCashOut(const TableInfo& table, int round) {
  // Four fifths rather than 0.8: whole pools stay exact before the rounding.
  return static_cast<long long>(std::floor(ArenaPool(table, round) * 4 / 5));
}

}  // namespace game
