#pragma once
// The coins of an arena table as its room counts them. The table's fee chain (`prizeList`) holds
// one fee a seat: its first two entries are the round-1 fees of the champion and the challenger,
// and every later entry is the challenger's fee of one more round, so the fee of round r is entry
// r (from 0) and the pool after n fees is the sum of the first n entries. A round or a count
// beyond the chain reads as no fee.

namespace game {

struct TableInfo;

// The fee of a round from 1, in coins rounded down; 0 for a round the chain does not hold.
long long ArenaRoundFee(const TableInfo& table, int round);

// The coins in the pool once the first `fees` fees are in.
double ArenaPool(const TableInfo& table, int fees);

// The fees the pool holds in a round, as the room shows them: in round 1 the champion's once it
// is counted and the challenger's once he is ready; from round r = 2 on the r fees of the rounds
// before, and one more once the challenger is ready or while a fee is landing.
int ArenaFeesInPool(int round, bool champion_counted, bool challenger_ready, bool landing);

// What a champion whose wait for a challenger ran out in a round takes home: four fifths of the
// fees of the rounds before, rounded down.
long long ArenaCashOut(const TableInfo& table, int round);

}  // namespace game
