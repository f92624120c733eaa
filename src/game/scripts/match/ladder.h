#pragma once
// The ladder: every player's rank score, its tier from 1 to 6, and what a ranked duel does to the
// score of both sides. A ranked duel is a match against the AI or a found peer, started from the
// duel menu. The score moves more on higher PK levels, with the difference of potted balls and
// with the opponent's strength; an active VIP level softens a loss, a match decided on the 8 counts
// half, and a ranked duel left unscored costs points at the start of the next one. Everything here
// is arithmetic on its arguments; the match manager and the record log and save.

#include <map>
#include <string>

#include "game/scripts/records/user_data.h"

namespace game {

inline constexpr int kLadderTiers = 6;
inline constexpr double kUnfinishedDuelPenalty = 10;  // rank points

// Only a duel started from the duel menu, against the AI or a found peer, moves the score.
bool IsRankedDuel(int menu_mode, int match_mode);

// A rank score as stored: never below 0.
double StoredRankScore(double score);

// The tier holding the whole part of the score, tiers "ladder1" to "ladder6" tried in order;
// tier 1 when none holds it.
int GetLadderLv(double score, const std::map<std::string, LadderTier>& tiers);

// What the server's tier bounds did: a place 0 to 5 sets tier place + 1, and the last place ends
// the list, after which the record is saved. Other places and unusable bounds are not stored.
enum class TierUpdate { ignored, stored, stored_last };
TierUpdate GetLadderScoreResult(std::map<std::string, LadderTier>& tiers, int place,
                                double minscore, double maxscore);

// The start of a match: a ranked duel whose predecessor was never scored loses the penalty.
struct LadderStart {
  double rank_score = 0;
  bool bRaceBegin = false;
  bool m_bDropLosePoint = false;
  bool changed = false;  // the record changed and is to be saved
};
LadderStart ReadyForScore(bool ranked, double rank_score, bool bRaceBegin);

// The stakes of a PK level: the base change, the most a win gains and the most a loss costs.
struct LadderStakes {
  int E = 0;
  int Lim = 0;
  int Cap = 0;
};
LadderStakes LadderStakesFor(int level);

// One ranked duel as the score sees it.
struct DuelOutcome {
  double own_score = 0;    // S
  double rival_score = 0;  // R, the opponent's shown score
  int level = 1;           // L, the PK level; levels below 1 count as 1
  bool bWin = false;
  bool bBlackIn = false;  // the match ended by a player losing on the 8
  int ballDif = 0;        // own potted balls minus the opponent's
  double vip_relief = 0;  // share of a loss forgiven, 0 without an active VIP level
};

// The score changes of a ranked duel. The stored score takes the gain unrounded; the shown changes
// are rounded down. Scoring a duel ends it for the penalty: the caller clears bRaceBegin.
struct DuelScore {
  double gain = 0;
  double rival_change = 0;
  double rank_score = 0;  // the own score after the duel, never below 0
  int m_scoreToAdd = 0;
  int m_rivalScoreToAdd = 0;
};
DuelScore ScoreRankedDuel(const DuelOutcome& duel);

// The loss relief of a VIP level while the VIP status is active.
double VipRelief(int vip_level, bool active);

}  // namespace game
