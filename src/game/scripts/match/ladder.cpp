/*
 * Turns a finished ranked duel into score changes for both sides, and maps a score to one of the
 * ladder's tiers. ScoreRankedDuel takes its limits from LadderStakesFor, sums the ball difference,
 * the base stake and the scaled score gap, clamps the sum, and halves it when the duel ended on
 * the 8. No state is kept between calls: the caller holds the score, the tier map and bRaceBegin,
 * and ReadyForScore judges the previous duel by that flag alone.
 */
#include "game/scripts/match/ladder.h"

#include <algorithm>
#include <cmath>

#include "game/scripts/codes.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

constexpr double kRivalStep = 40;      // rank points of difference per point of change
constexpr double kWeakRivalStep = 25;  // the same where the difference costs more
constexpr double kBlackInShare = 0.5;  // a duel decided on the 8 counts half

std::string TierKey(int tier) {
  return "ladder" + std::to_string(tier);
}

double Limit(double value, double low, double high) {
  return std::clamp(value, low, high);
}

}  // namespace

bool IsRankedDuel(int menu_mode, int match_mode) {
  return menu_mode == G_MODE_PK && match_mode != MODE_TUTORIAL && match_mode != MODE_LOCAL;
}

double StoredRankScore(double score) {
  // A NaN compares false as well and is stored as 0.
  return score > 0 ? score : 0;
}

int GetLadderLv(double score, const std::map<std::string, LadderTier>& tiers) {
  // Tier bounds are inclusive, so the fraction is dropped first: with tiers 100 to 199 and 200 to
  // 299, a score of 199.5 tests as 199 and stays in the lower one instead of matching neither.
  const double whole = std::floor(score);
  for (int tier = 1; tier <= kLadderTiers; ++tier) {
    const auto it = tiers.find(TierKey(tier));
    if (it == tiers.end()) continue;
    if (it->second.minscore <= whole && whole <= it->second.maxscore) return tier;
  }
  return 1;
}

TierUpdate GetLadderScoreResult(std::map<std::string, LadderTier>& tiers, int place,
                                double minscore, double maxscore) {
  if (place < 0 || place >= kLadderTiers) return TierUpdate::ignored;
  if (!std::isfinite(minscore) || !std::isfinite(maxscore)) return TierUpdate::ignored;
  tiers[TierKey(place + 1)] = LadderTier{minscore, maxscore};
  return place == kLadderTiers - 1 ? TierUpdate::stored_last : TierUpdate::stored;
}

LadderStart ReadyForScore(bool ranked, double rank_score, bool bRaceBegin) {
  LadderStart start{rank_score, bRaceBegin, false, false};
  if (!ranked) return start;
  if (bRaceBegin) {
    // The floor at 0 limits the penalty: 25 becomes 15, but 6 becomes 0.
    start.rank_score = StoredRankScore(rank_score - kUnfinishedDuelPenalty);
    start.m_bDropLosePoint = true;
  }
  start.bRaceBegin = true;
  start.changed = true;
  return start;
}

LadderStakes LadderStakesFor(int level) {
  const int l = std::max(level, 1);
  const int lim = 4 * l - 2;
  return {3 * l - 2, lim, (13 * lim + 9) / 10};  // Cap is 1.3 x Lim rounded up, in whole numbers
}

DuelScore ScoreRankedDuel(const DuelOutcome& duel) {
  const LadderStakes stakes = LadderStakesFor(duel.level);
  const double e = stakes.E;
  const double lim = stakes.Lim;
  const double cap = stakes.Cap;
  const double b = duel.ballDif;
  const double d = duel.rival_score - duel.own_score;

  DuelScore score;
  if (duel.bWin) {
    // At level 3 the stakes are 7, 10 and 13: a win by 4 balls over a rival 80 points higher gives
    // 4 + 7 + 2 = 13, cut to 10, while the rival's -4 - 7 - 3.2 = -14.2 is cut to -13.
    score.gain = Limit(b + e + d / kRivalStep, 1, lim);
    const double rival = d > 0 ? -b - e - d / kWeakRivalStep : -b - e - d / kRivalStep;
    score.rival_change = Limit(rival, -cap, -1);
  } else {
    const double loss = d > 0 ? b - e + d / kRivalStep : b - e + d / kWeakRivalStep;
    score.gain = Limit(loss, -cap, -1) * (1 - duel.vip_relief);
    score.rival_change = Limit(-b + e - d / kRivalStep, 1, lim);
  }
  if (duel.bBlackIn) {
    score.gain *= kBlackInShare;
    score.rival_change *= kBlackInShare;
  }
  score.rank_score = StoredRankScore(duel.own_score + score.gain);
  // floor moves negatives away from zero: a change of -1.5 is shown as -2, one of 1.5 as 1.
  score.m_scoreToAdd = static_cast<int>(std::floor(score.gain));
  score.m_rivalScoreToAdd = static_cast<int>(std::floor(score.rival_change));
  return score;
}

double VipRelief(int vip_level, bool active) {
  if (!active) return 0;
  const int level = std::clamp(vip_level, 0, static_cast<int>(exl_vip_data.size()) - 1);
  return exl_vip_data[static_cast<std::size_t>(level)].scoreOff;
}

}  // namespace game
