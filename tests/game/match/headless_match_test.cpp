// Whole duels with the computer on both sides, headless, on the real scene, graphs and physics:
// each ends with a winner and is paid, scored and saved as the rules say.

#include "support/headless_match.h"

#include <gtest/gtest.h>

#include "game/scripts/match/ladder.h"
#include "game/scripts/match/match_rewards.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

class HeadlessMatch : public ::testing::TestWithParam<int> {};

TEST_P(HeadlessMatch, PlaysToAWinnerAndPaysScoresAndSavesIt) {
  test::TestHost host("desktop", 40 + static_cast<unsigned>(GetParam()));
  host.Start();
  RecordUserdata& record = host.game.record_userdata;
  // A copy, not a reference: the duel changes the record in place, and the checks below need the
  // old figures.
  const UserInfo before = record.data.userinfo;
  const double coins = host.game.currency.m_cash;
  const int level_before = record.GetLv();
  const int saves = host.storage.saves;

  constexpr int kCity = 2;
  test::StartDuel(host, kCity, GetParam());
  const test::MatchRun run = test::PlayToEnd(host);
  ASSERT_TRUE(run.over) << "no winner after " << run.seconds << " s";
  GameMgr& mgr = host.game.game_mgr;
  // Side 0 is the player whose record is checked, though the computer plays for him too.
  const bool won = run.winner == 0;
  EXPECT_EQ(mgr.m_bWin, won);
  EXPECT_GT(run.sides[0].strokes + run.sides[1].strokes, 0);

  const LevelData& row = *FindLevel(kCity);
  double level_rewards = 0;  // a level reached on the way pays its reward
  // Level n pays reward[n - 1], and the level the player started on is left out: going from 3 to 5
  // adds reward[3] and reward[4].
  for (int lv = level_before + 1; lv <= record.GetLv(); ++lv) {
    level_rewards += exl_grade_data.reward[static_cast<std::size_t>(lv - 1)];
  }
  // The prize depends on winning, the level rewards do not.
  EXPECT_DOUBLE_EQ(host.game.currency.m_cash,
                   coins + (won ? DuelPrize(row.prize, 0, false) : 0) + level_rewards);
  EXPECT_DOUBLE_EQ(record.data.userinfo.exp,
                   before.exp + MatchExperience(row.index, won, mgr.m_addexp));
  EXPECT_EQ(record.data.userinfo.game_total, before.game_total + 1);
  EXPECT_EQ(record.data.userinfo.game_win, before.game_win + (won ? 1 : 0));

  const int dif = run.last_scores[0] - run.last_scores[1];
  // Works the score out again from the rating before the duel. The record already holds the new
  // one, and starting from that would count the duel twice.
  const DuelScore score = ScoreRankedDuel({.own_score = before.rank_score,
                                           .rival_score = mgr.m_otherinfo.rank_score,
                                           .level = kCity,
                                           .bWin = won,
                                           .bBlackIn = mgr.m_bLose8,
                                           .ballDif = dif,
                                           .vip_relief = 0});
  EXPECT_DOUBLE_EQ(record.data.userinfo.rank_score, score.rank_score);
  // Rules out that the check above passes because the rating stayed where it was.
  EXPECT_NE(record.data.userinfo.rank_score, before.rank_score);
  EXPECT_FALSE(record.data.bRaceBegin) << "the duel was scored";

  EXPECT_GT(host.storage.saves, saves);
  // Saves the record again into a fresh tree and compares whole trees, so a change made after the
  // last save would show.
  platform::Tree saved;
  record.Save(saved);
  EXPECT_EQ(host.storage.stored.at("record_userdata"), saved) << "the record was saved as it is";
}

// gtest needs a distinct name for each value, so the modes are spelled out instead of numbered.
INSTANTIATE_TEST_SUITE_P(CallModes, HeadlessMatch, ::testing::Values(CALL_NONE, CALL_8, CALL_ALL),
                         [](const auto& param_info) {
                           return std::string(param_info.param == CALL_NONE ? "none"
                                              : param_info.param == CALL_8  ? "eight"
                                                                            : "all");
                         });

}  // namespace
}  // namespace game
