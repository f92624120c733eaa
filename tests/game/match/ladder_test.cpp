// The ladder: tiers, the start-of-duel penalty and the score changes of a ranked duel.

#include "game/scripts/match/ladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/scripts/codes.h"

namespace game {
namespace {

// In this table E starts at 1 and grows by 3 a level, Lim starts at 2 and grows by 4, and Cap is
// Lim times 1.3 rounded up. Level 4 gives 10, 14 and 18.2, so 19.
TEST(Ladder, StakesGrowWithTheLevel) {
  struct Case {
    int level, e, lim, cap;
  };
  const Case cases[] = {{1, 1, 2, 3},
                        {2, 4, 6, 8},
                        {3, 7, 10, 13},
                        {4, 10, 14, 19},
                        {5, 13, 18, 24},
                        {6, 16, 22, 29},
                        {7, 19, 26, 34},
                        // A level below 1 plays for the stakes of level 1, so the limits stay
                        // ordered.
                        {0, 1, 2, 3},
                        {-4, 1, 2, 3}};
  for (const Case& c : cases) {
    const LadderStakes stakes = LadderStakesFor(c.level);
    EXPECT_EQ(stakes.E, c.e) << c.level;
    EXPECT_EQ(stakes.Lim, c.lim) << c.level;
    EXPECT_EQ(stakes.Cap, c.cap) << c.level;
  }
}

// The amounts follow from E, plus the winner's ball lead, plus or minus a share of the score gap.
// If the lower score wins, the winner adds gap/40 and the loser pays gap/25; if the higher score
// wins, both amounts shrink by gap/40. A gain stops at Lim and a loss at Cap.
TEST(Ladder, ARankedDuelMovesBothScores) {
  struct Case {
    const char* what;
    // Filled by position: own score, rival score, level, won, ended on the 8, own ball lead, VIP
    // relief.
    DuelOutcome duel;
    double gain, rival_change;
    // The shown numbers are the exact ones rounded down, not towards zero: 0.5 shows 0, -0.5 shows
    // -1 and -10.2 shows -11.
    int shown, rival_shown;
  };
  // Traced for the level 7 losses: 19 + 7 + 100/25 = 30 stays under Cap 34, while the rival's 19 +
  // 7 + 100/40 = 28.5 stops at Lim 26. Relief of 0.2 cuts only the own loss, to 24, and the 8 then
  // halves both, to 12 and 13.
  const Case cases[] = {
      {"won at level 1 by 7 balls, equal scores: both changes limited",
       {1000, 1000, 1, true, false, 7, 0},
       2,
       -3,
       2,
       -3},
      {"lost at level 7 by 7 balls to a weaker opponent",
       {1200, 1100, 7, false, false, -7, 0},
       -30,
       26,
       -30,
       26},
      {"the same with VIP level 3 active",
       {1200, 1100, 7, false, false, -7, 0.2},
       -24,
       26,
       -24,
       26},
      {"the same lost on the 8", {1200, 1100, 7, false, true, -7, 0.2}, -12, 13, -12, 13},
      {"won at level 1 on the 8: half a point",
       {1000, 1000, 1, true, true, 0, 0},
       0.5,
       -0.5,
       0,
       -1},
      {"won against a stronger opponent: the rival loses by the steeper step",
       {1000, 1080, 3, true, false, 0, 0},
       9,
       -10.2,
       9,
       -11},
      {"won against a weaker opponent", {1080, 1000, 2, true, false, 3, 0}, 5, -5, 5, -5},
      {"lost to a stronger opponent", {1000, 1120, 4, false, false, 1, 0}, -6, 6, -6, 6},
      {"lost to a weaker opponent: the deeper step, shown rounded down",
       {1010, 1000, 2, false, false, -1, 0},
       -5.4,
       5.25,
       -6,
       5},
      {"a win never costs and a rival never gains from it",
       {1200, 1000, 1, true, false, -5, 0},
       1,
       -1,
       1,
       -1},
      {"a loss never gains and a rival never loses from it",
       {1000, 1400, 1, false, false, 5, 0},
       -1,
       1,
       -1,
       1},
      {"a loss is limited before the VIP relief",
       {1000, 1000, 7, false, false, -7, 0.35},
       -26 * 0.65,
       26,
       -17,
       26},
  };
  for (const Case& c : cases) {
    const DuelScore score = ScoreRankedDuel(c.duel);
    EXPECT_DOUBLE_EQ(score.gain, c.gain) << c.what;
    EXPECT_DOUBLE_EQ(score.rival_change, c.rival_change) << c.what;
    EXPECT_EQ(score.m_scoreToAdd, c.shown) << c.what;
    EXPECT_EQ(score.m_rivalScoreToAdd, c.rival_shown) << c.what;
    // The plain sum holds only because no row falls below zero.
    EXPECT_DOUBLE_EQ(score.rank_score, c.duel.own_score + c.gain) << c.what;
  }
}

TEST(Ladder, TheOwnScoreStopsAtZero) {
  // 4 - 26 would be -22. The stored score stops at 0, but the shown change keeps the full -26.
  const DuelScore score = ScoreRankedDuel({4, 4, 7, false, false, -7, 0});
  EXPECT_EQ(score.rank_score, 0);
  EXPECT_EQ(score.m_scoreToAdd, -26);

  EXPECT_EQ(StoredRankScore(-0.5), 0);
  EXPECT_EQ(StoredRankScore(0), 0);
  EXPECT_EQ(StoredRankScore(0.5), 0.5);
  // Comparisons with NaN are false, so a check for "below zero" alone would let it into the
  // record.
  EXPECT_EQ(StoredRankScore(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Ladder, VipReliefNeedsAnActiveStatus) {
  const double relief[] = {0, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35};
  for (int level = 0; level <= 6; ++level) {
    EXPECT_EQ(VipRelief(level, true), relief[level]) << level;
    EXPECT_EQ(VipRelief(level, false), 0) << level;
  }
  // Levels past either end use the nearest end of the scale.
  EXPECT_EQ(VipRelief(9, true), 0.35);
  EXPECT_EQ(VipRelief(-1, true), 0);
}

TEST(Ladder, TiersHoldTheWholePartOfTheScore) {
  const UserData record;
  // The bounds are whole numbers and include both ends, so 1099.5 would fall between tiers 1 and 2
  // if its fraction counted. A score in no tier, such as 5001, reads as tier 1.
  const std::pair<double, int> cases[] = {
      {0, 1},    {1099, 1},   {1099.5, 1}, {1100, 2}, {1299.5, 2}, {1300, 3}, {1499, 3}, {1500, 4},
      {1700, 5}, {1899.9, 5}, {1900, 6},   {5000, 6}, {5000.5, 6}, {5001, 1}, {-0.5, 1},
  };
  for (auto [score, tier] : cases) EXPECT_EQ(GetLadderLv(score, record.ladderscore), tier) << score;
}

TEST(Ladder, ServerBoundsReplaceTheirTierAndTheLastOneAsksForASave) {
  UserData record;
  auto& tiers = record.ladderscore;
  // The index counts from 0 while the keys count from 1: index 1 fills "ladder2". Index 5, the
  // last tier, gives the different result.
  EXPECT_EQ(GetLadderScoreResult(tiers, 0, 0, 999), TierUpdate::stored);
  EXPECT_EQ(GetLadderScoreResult(tiers, 1, 1000, 1199), TierUpdate::stored);
  EXPECT_EQ(GetLadderScoreResult(tiers, 2, 1300, 1499), TierUpdate::stored);  // 1200 to 1299 open
  EXPECT_EQ(GetLadderScoreResult(tiers, 5, 1900, 9000), TierUpdate::stored_last);
  EXPECT_EQ(tiers.at("ladder2").minscore, 1000);
  EXPECT_EQ(GetLadderLv(1050, tiers), 2);
  EXPECT_EQ(GetLadderLv(1250, tiers), 1);  // in the gap
  EXPECT_EQ(GetLadderLv(8000, tiers), 6);

  // Copied after the valid updates, so the checks below show that a bad index or a bound that is
  // not finite neither adds a tier nor changes one.
  const auto before = tiers;
  EXPECT_EQ(GetLadderScoreResult(tiers, -1, 0, 10), TierUpdate::ignored);
  EXPECT_EQ(GetLadderScoreResult(tiers, 6, 0, 10), TierUpdate::ignored);
  EXPECT_EQ(GetLadderScoreResult(tiers, 3, std::nan(""), 10), TierUpdate::ignored);
  EXPECT_EQ(GetLadderScoreResult(tiers, 3, 0, std::numeric_limits<double>::infinity()),
            TierUpdate::ignored);
  EXPECT_EQ(tiers.size(), before.size());
  EXPECT_EQ(tiers.at("ladder4").maxscore, before.at("ladder4").maxscore);

  tiers.erase("ladder1");  // a record that lost a tier reads the others
  EXPECT_EQ(GetLadderLv(500, tiers), 1);
  EXPECT_EQ(GetLadderLv(1100, tiers), 2);
}

// The record's side of a run of matches: the start decision, then perhaps the score.
struct LadderRun {
  double rank_score = 1000;
  bool bRaceBegin = false;

  LadderStart Start(bool ranked) {
    const LadderStart start = ReadyForScore(ranked, rank_score, bRaceBegin);
    rank_score = start.rank_score;
    bRaceBegin = start.bRaceBegin;
    return start;
  }
  // A win at level 1 between equal scores adds exactly 1 point, and clearing bRaceBegin is what
  // spares the next ranked start the penalty.
  void Finish() {
    rank_score = ScoreRankedDuel({rank_score, rank_score, 1, true, false, 0, 0}).rank_score;
    bRaceBegin = false;
  }
};

TEST(Ladder, AnUnscoredDuelCostsTenPointsOnceAtTheNextRankedStart) {
  LadderRun run;
  run.rank_score = 4;
  LadderStart start = run.Start(true);  // a new record
  EXPECT_FALSE(start.m_bDropLosePoint);
  EXPECT_TRUE(start.changed);
  EXPECT_TRUE(run.bRaceBegin);
  EXPECT_EQ(run.rank_score, 4);

  start = run.Start(false);  // lessons, hot seat, LAN and the arena leave it alone
  EXPECT_FALSE(start.m_bDropLosePoint);
  EXPECT_FALSE(start.changed);
  EXPECT_EQ(run.rank_score, 4);

  start = run.Start(true);  // the first duel was left unscored
  EXPECT_TRUE(start.m_bDropLosePoint);
  // 4 - 10 stops at 0, so the win that follows leaves 1.
  EXPECT_EQ(run.rank_score, 0);
  run.Finish();
  EXPECT_EQ(run.rank_score, 1);

  start = run.Start(true);
  EXPECT_FALSE(start.m_bDropLosePoint);
  EXPECT_EQ(run.rank_score, 1);

  // No Finish came after the last ranked start, so bRaceBegin is still set and the next start
  // charges 1000 - 10.
  run.rank_score = 1000;
  start = run.Start(true);
  EXPECT_TRUE(start.m_bDropLosePoint);
  EXPECT_EQ(run.rank_score, 990);
}

// Both values have to fit: the menu must be G_MODE_PK and the match MODE_PK or MODE_WIFI. MODE_PK
// under the arena menu is not ranked.
TEST(Ladder, OnlyDuelsFromTheDuelMenuAreRanked) {
  struct Case {
    int menu, match;
    bool ranked;
  };
  const Case cases[] = {
      {G_MODE_PK, MODE_PK, true},        {G_MODE_PK, MODE_WIFI, true},
      {G_MODE_PK, MODE_TUTORIAL, false}, {G_MODE_PK, MODE_LOCAL, false},
      {G_MODE_LOCAL, MODE_LOCAL, false}, {G_MODE_LOCAL, MODE_TRAINING, false},
      {G_MODE_WIFI, MODE_WIFI, false},   {G_MODE_ARENA, MODE_CHANMPIN, false},
      {G_MODE_ARENA, MODE_PK, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRankedDuel(c.menu, c.match), c.ranked) << c.menu << " " << c.match;
  }
}

}  // namespace
}  // namespace game
