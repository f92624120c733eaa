// The computer opponent's strength and the opponent a duel shows: histories, targets, the AI
// level, its accuracy record, the searched and shown rank scores, and the shown profiles.

#include "game/scripts/match/ai_strength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/system/random_source.h"
#include "game/scripts/records/record_tree.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

// Every draw gives the same u.
class ConstantRandom final : public platform::Random {
 public:
  explicit ConstantRandom(double u) : u_(u) {}
  double Uniform() override { return u_; }

 private:
  double u_;
};

// Just under 1: a range drawn with it lands within 1e-9 of its upper end and a pick from 0 to 4
// lands on 4.
constexpr double kTopDraw = 1 - 1e-12;
constexpr std::optional<double> kNoRemote = std::nullopt;

class AiStrength : public ::testing::Test {
 protected:
  // A player with a few matches whose results on level 3 meet its target of 0.4 exactly, so the
  // desired chance is 0.5 and the default AI histories choose AI level 6.
  void MeetTheTargetOnLevel3() {
    // A total of 2 or more makes GetAILevel read the histories. Index 2 is level 3, and two wins
    // in five results are a share of 0.4, the target, which leaves the chance at 0.5.
    record.userinfo.game_total = 20;
    record.levelWinRate[2] = "ww___";
  }

  const NameEntry* NameRow(const std::string& name) const {
    for (const NameEntry& entry : exl_names) {
      if (entry.name == name) return &entry;
    }
    return nullptr;
  }

  UserData record;
  engine::RandomSource random{2024};
  std::vector<int> cue_levels;
  CueForAiLevel cue = [this](int lv) {
    cue_levels.push_back(lv);
    return "cue_for_" + std::to_string(lv);
  };
  OpponentSetting setting{3, kNoRemote, 100, 2500, "FR"};
};

TEST_F(AiStrength, HistoriesKeepTheNewestResultsFirst) {
  EXPECT_EQ(WinShare(""), 0);
  EXPECT_EQ(WinShare("___"), 0);
  EXPECT_EQ(WinShare("w_w_"), 0.5);
  EXPECT_EQ(WinShare("www"), 1);

  EXPECT_EQ(LevelHistoryAfter("www", true), "wwww");
  EXPECT_EQ(LevelHistoryAfter("___", false), "____");
  EXPECT_EQ(LevelHistoryAfter("wwwwwwwww_", true), "wwwwwwwwww");  // the oldest drops out
  EXPECT_EQ(LevelHistoryAfter("", true), "w");

  std::string ai = "w_________";
  // The 10 starting results and 11 new ones make 21, the longest an AI history gets, so nothing
  // has dropped out yet. The next result pushes the oldest loss off the end.
  for (int i = 0; i < 11; ++i) ai = AiHistoryAfter(ai, true);
  EXPECT_EQ(ai, std::string(12, 'w') + std::string(9, '_'));
  ai = AiHistoryAfter(ai, false);
  EXPECT_EQ(ai, "_" + std::string(12, 'w') + std::string(8, '_'));
  ai = AiHistoryAfter(std::string(21, 'w'), false);
  EXPECT_EQ(ai, "_" + std::string(20, 'w'));
}

TEST_F(AiStrength, AnEmptyHistoryReadsAsItsDefault) {
  for (int n = 1; n <= kWinHistories; ++n) {
    record.levelWinRate[static_cast<std::size_t>(n - 1)].clear();
    record.aiWinRateCode[static_cast<std::size_t>(n - 1)].clear();
    // Levels 1 and 2 start as three losses and higher ones as three wins; AI level n starts with
    // 11 - n wins in ten, so level 1 is at 1.0 and level 10 at 0.1.
    EXPECT_EQ(LevelHistory(record, n), n <= 2 ? "___" : "www") << n;
    EXPECT_DOUBLE_EQ(GetWinRateToAILevel(record, n), (11 - n) / 10.0) << n;
  }
  EXPECT_EQ(AiHistory(record, 1), "wwwwwwwwww");
  EXPECT_EQ(AiHistory(record, 10), "w_________");
  // Numbers outside the histories read the nearest one.
  record.levelWinRate[9] = "w";
  EXPECT_EQ(LevelHistory(record, 12), "w");
  EXPECT_EQ(LevelHistory(record, 0), "___");
}

TEST_F(AiStrength, TheOperatorsNumbersCountOnlyStrictlyInsideMinusOneToOne) {
  // Targets for levels 1 to 8. Outside that span the nearest end is used: level 0 gives 0.6 and
  // level 10 gives 0.1.
  const double targets[] = {0.6, 0.5, 0.4, 0.35, 0.3, 0.2, 0.2, 0.1};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(GetWinRateSet(n, kNoRemote), targets[n - 1]) << n;
  EXPECT_EQ(GetWinRateSet(0, kNoRemote), 0.6);
  EXPECT_EQ(GetWinRateSet(10, kNoRemote), 0.1);

  const std::pair<double, double> remote_targets[] = {{1, 0.6},     {-1, 0.6}, {-0.5, -0.5},
                                                      {0.99, 0.99}, {0, 0},    {1.5, 0.6}};
  for (auto [remote, used] : remote_targets) EXPECT_EQ(GetWinRateSet(1, remote), used) << remote;
  // Not a number fails both comparisons of a test for lying inside the range, so it falls back to
  // the default. A test for lying outside, with the result negated, would let it through.
  EXPECT_EQ(GetWinRateSet(1, std::numeric_limits<double>::quiet_NaN()), 0.6);

  EXPECT_EQ(GetWinRateDifSwitchToAI(kNoRemote), 0.2);
  EXPECT_EQ(GetWinRateDifSwitchToAI(0.35), 0.35);
  EXPECT_EQ(GetWinRateDifSwitchToAI(-0.3), -0.3);
  EXPECT_EQ(GetWinRateDifSwitchToAI(1), 0.2);
  EXPECT_EQ(GetWinRateDifSwitchToAI(-1), 0.2);
}

TEST_F(AiStrength, APlayerFarBelowTheTargetPlaysTheAiWithoutASearch) {
  for (int n = 1; n <= 7; ++n) {
    // A player goes to the AI when target minus share exceeds the margin, 0.2 by default. Level 1
    // with no wins falls short by 0.6 - 0; level 3 with three wins by 0.4 - 1, which is negative.
    EXPECT_EQ(IfSwitchAI(n, LevelHistory(record, n), kNoRemote, kNoRemote), n <= 2) << n;
  }
  struct Case {
    int level;
    const char* history;
    std::optional<double> target, margin;
    bool to_ai;
  };
  const Case cases[] = {
      {2, "w_", kNoRemote, 0, false},  // a shortfall of 0 is not above a margin of 0
      {2, "w__", kNoRemote, 0, true},
      {3, "___", kNoRemote, kNoRemote, true},
      {3, "___", kNoRemote, 0.5, false},
      {3, "___", kNoRemote, 1, true},  // a margin of 1 is ignored
      {1, "___", -0.5, kNoRemote, false},
      {1, "___", 1, kNoRemote, true},  // so are targets of 1 and -1
      {1, "___", -1, kNoRemote, true},
      {1, "", kNoRemote, kNoRemote, true},   // an empty history reads as "___" on level 1
      {3, "", kNoRemote, kNoRemote, false},  // and as "www" on level 3
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IfSwitchAI(c.level, c.history, c.target, c.margin), c.to_ai)
        << c.level << " " << c.history;
  }
}

TEST_F(AiStrength, TheSearchLooksForAWeakerRivalWhenThePlayerShouldWinMore) {
  // The values follow 0.5 + 1.5 x (target - share), here 0.5 + 1.5 x 0.6 = 1.4. The rival's score
  // is the player's own plus 200 x (0.5 - chance), here 1000 - 180 = 820.
  const double chance = GetDesireWinRate(1, "___", kNoRemote);
  EXPECT_DOUBLE_EQ(chance, 1.4);
  EXPECT_EQ(GetDesireRivalScore(1000, chance), 820);
  // Not limited: a player far above the target should win less than never.
  EXPECT_DOUBLE_EQ(GetDesireWinRate(8, "wwwwwwwwww", kNoRemote), -0.85);
  EXPECT_DOUBLE_EQ(GetDesireWinRate(1, "___", -0.5), -0.25);

  // The result is a whole number held between 0 and 10000: 50 - 180 becomes 0 and 9990 + 200
  // becomes 10000, while 1000.7 loses its fraction.
  const std::tuple<double, double, int> cases[] = {
      {1000, 0.5, 1000}, {1000.7, 0.5, 1000}, {1000, -0.1, 1120},
      {50, 1.4, 0},      {9990, -0.5, 10000}, {0, 0.5, 0},
  };
  for (auto [own, wanted, score] : cases) {
    EXPECT_EQ(GetDesireRivalScore(own, wanted), score) << own << " " << wanted;
  }
}

TEST_F(AiStrength, TheAiLevelIsTheOneWhoseShareLiesNearestTheDesiredChance) {
  // With the default histories the shares run 1.0, 0.9 and so on down to 0.1. A chance of 0.74 is
  // nearest 0.7, level 4; chances beyond either end take level 1 or 10.
  EXPECT_EQ(GetAILevelByWinRate(record, 0.5), 6);
  EXPECT_EQ(GetAILevelByWinRate(record, 0.74), 4);
  EXPECT_EQ(GetAILevelByWinRate(record, 1.4), 1);
  EXPECT_EQ(GetAILevelByWinRate(record, -3), 10);

  // On equal distance the higher level wins: 6 over 4, then 8 over 6, then 3 over 1. A change to
  // the search must keep ties settled this way.
  record.aiWinRateCode[3] = "w_";  // level 4 at 0.5 beside the default level 6
  EXPECT_EQ(GetAILevelByWinRate(record, 0.5), 6);
  record.aiWinRateCode[7] = "_w";  // and now level 8
  EXPECT_EQ(GetAILevelByWinRate(record, 0.5), 8);

  record.aiWinRateCode[2] = "www";  // level 3 shares the top share with level 1
  EXPECT_EQ(GetAILevelByWinRate(record, 1.4), 3);

  MeetTheTargetOnLevel3();
  EXPECT_EQ(GetAILevel(record, 3, kNoRemote, random), 8);
}

TEST_F(AiStrength, TheAiLevelFollowsTheHistoriesFromTheSecondFinishedMatch) {
  MeetTheTargetOnLevel3();
  EXPECT_EQ(GetAILevel(record, 3, kNoRemote, random), 6);
  record.userinfo.game_total = 2;
  EXPECT_EQ(GetAILevel(record, 1, kNoRemote, random), 1);  // "___" on level 1: chance 1.4
  record.levelWinRate[0] = "wwwwwwwwww";                   // chance -0.1
  EXPECT_EQ(GetAILevel(record, 1, kNoRemote, random), 10);

  // Before the second finished match the level is drawn from 1 to 3 without regard to the
  // histories. The source has a fixed seed, so the 200 draws that must show the three values
  // repeat from run to run.
  for (double total : {0.0, 1.0}) {
    record.userinfo.game_total = total;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(GetAILevel(record, 1, kNoRemote, random));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << total;
  }
}

TEST_F(AiStrength, TheAccuracyRecordSpansItsRangesByLevel) {
  struct Case {
    int lv;
    int stored;
    double narrowest, widest, offset;
  };
  // The level is held to 1 to 10. In these rows the narrowest range is 6.2 - 0.2 x level, 5 at
  // level 6, and the widest is 1.5 times that, 7.5; the offset depends on the level alone, with no
  // draw in it.
  const Case cases[] = {
      {1, 1, 6, 9, 12}, {10, 10, 4.2, 6.3, 1}, {6, 6, 5, 7.5, 3},
      {0, 1, 6, 9, 12}, {11, 10, 4.2, 6.3, 1},
  };
  for (const Case& c : cases) {
    ConstantRandom low(0);
    const AIProperty a = GetAIProperty(c.lv, low);
    EXPECT_EQ(a.lv, c.stored) << c.lv;
    EXPECT_NEAR(a.angleRange, c.narrowest, 1e-12) << c.lv;
    EXPECT_EQ(a.angleRangeDecrement, 0.2) << c.lv;
    EXPECT_EQ(a.resolutionLevel, 0) << c.lv;
    EXPECT_EQ(a.accuracyOffset, c.offset) << c.lv;
    EXPECT_EQ(a.ForceRate, 1) << c.lv;

    ConstantRandom high(kTopDraw);
    const AIProperty b = GetAIProperty(c.lv, high);
    EXPECT_NEAR(b.angleRange, c.widest, 1e-9) << c.lv;
    EXPECT_NEAR(b.angleRangeDecrement, 0.5, 1e-9) << c.lv;
    EXPECT_EQ(b.resolutionLevel, 4) << c.lv;
    EXPECT_EQ(b.accuracyOffset, c.offset) << c.lv;
  }
}

TEST_F(AiStrength, ADisguisedAiShowsARankScoreFrom500To1500) {
  // The shown score is own + 50 x (0.5 - share), so 1000 with a share of 1.0 gives 975. Below 500
  // it is raised to 500; from 1500 up it is replaced by a draw, which is why 3000 shows as 1350.
  const std::tuple<double, double, double> cases[] = {
      {1000, 1.0, 975}, {1000, 0.1, 1020}, {1499, 0.5, 1499},
      {100, 0.5, 500},  {1500, 0.5, 1350}, {3000, 0, 1350},
  };
  for (auto [own, share, shown] : cases) {
    ConstantRandom quarter(0.25);  // a replaced 1500 becomes 1300 + 0.25 x 200
    EXPECT_DOUBLE_EQ(GetAIRankScore(own, share, quarter), shown) << own << " " << share;
  }
  for (int i = 0; i < 100; ++i) {
    const double shown = GetAIRankScore(1500, 0.5, random);
    EXPECT_GE(shown, 1300);
    EXPECT_LT(shown, 1500);
  }
}

TEST_F(AiStrength, AGeneratedOpponentLooksLikeAPlayerOfTheAiLevel) {
  MeetTheTargetOnLevel3();  // AI level 6
  int with_vip = 0, level_cues = 0, plain_cues = 0;
  double share_sum = 0;
  constexpr int kProfiles = 400;
  for (int i = 0; i < kProfiles; ++i) {
    // The pool is copied before the call because the call takes a name out of it, and first
    // refills it when it is empty. That gives the 99 in the size check: 100 names less the one
    // shown.
    const auto pool_before = record.othername;
    cue_levels.clear();
    const UserInfo p = GenerateOpponent(record, setting, random, cue);

    const double t = p.game_total, w = p.game_win, l = t - w;
    ASSERT_EQ(t, std::floor(t));
    EXPECT_GE(t, 60);
    EXPECT_LE(t, 300);
    // Wins are about 0.45 to 0.55 of the matches, centred on AI level 6's share of 0.5; the looser
    // bounds leave room for rounding to a whole number.
    EXPECT_GE(w, std::floor(0.45 * t));
    EXPECT_LT(w, 0.55 * t + 1);
    EXPECT_GE(p.balls_potted, std::ceil(6.5 * w + 3.5 * l));
    EXPECT_LE(p.balls_potted, std::ceil(8 * w + 6 * l));
    const double winnings_per_win = p.total_winning / (100 * w);
    EXPECT_EQ(winnings_per_win, std::floor(winnings_per_win));
    EXPECT_GE(winnings_per_win, 1);
    EXPECT_LE(winnings_per_win, 6);
    EXPECT_GE(p.win_streak, 0);
    EXPECT_LE(p.win_streak, 3);
    EXPECT_GE(p.vipexp, 0);
    EXPECT_LE(p.vipexp, 639);
    EXPECT_EQ(p.rank_score, 1000);  // own 1000 and a share of 0.5 against level 6
    EXPECT_GE(p.exp, 50 * w + 20 * l);
    EXPECT_LE(p.exp, 250 * w + 60 * l);

    // Above 30 vipexp the cue is asked for at the opponent's AI level. Otherwise it is cue_1, with
    // no request, or the cue for level 1.
    if (p.vipexp > 30) {
      EXPECT_EQ(p.cue, "cue_for_6");
      EXPECT_EQ(cue_levels, std::vector<int>{6});
      ++level_cues;
    } else if (p.cue == "cue_1") {
      EXPECT_TRUE(cue_levels.empty());
      ++plain_cues;
    } else {
      EXPECT_EQ(p.cue, "cue_for_1");
    }
    with_vip += p.vipexp > 0 ? 1 : 0;
    share_sum += w / t;

    EXPECT_FALSE(p.bself);
    EXPECT_EQ(p.bnet, false);
    EXPECT_EQ(p.info, "FR");
    ASSERT_TRUE(p.cash.has_value());
    EXPECT_GE(*p.cash, 2600);
    EXPECT_LE(*p.cash, 22500);
    EXPECT_EQ(std::fmod(*p.cash, 100), 0);

    const NameEntry* row = NameRow(p.name);
    ASSERT_NE(row, nullptr) << p.name;
    EXPECT_EQ(p.head, row->head);
    EXPECT_EQ(record.othername.count(p.name), 0u);
    EXPECT_EQ(record.othername.size(), pool_before.empty() ? 99u : pool_before.size() - 1);
  }
  EXPECT_NEAR(share_sum / kProfiles, 0.5, 0.02);
  EXPECT_NEAR(static_cast<double>(with_vip) / kProfiles, 640.0 / 2640, 0.05);
  EXPECT_GT(level_cues, 0);
  EXPECT_GT(plain_cues, 0);
}

TEST_F(AiStrength, TheNamePoolShowsEachNameOnceAndRefillsWhenEmpty) {
  EXPECT_TRUE(record.othername.empty());
  std::set<std::string> names;
  for (int i = 0; i < 100; ++i) names.insert(GenerateOpponent(record, setting, random, cue).name);
  EXPECT_EQ(names.size(), 100u);
  EXPECT_TRUE(record.othername.empty());

  const UserInfo again = GenerateOpponent(record, setting, random, cue);
  EXPECT_TRUE(names.count(again.name));
  EXPECT_EQ(record.othername.size(), 99u);

  // A refill restores the table's entries and keeps any others.
  record.othername.clear();
  // A stale value under a name from the table, which the refill must overwrite with the table's 1;
  // guest is not in the table and must keep its 2, hence 101 entries.
  record.othername["playername1"] = 5;
  record.othername["guest"] = 2;
  RefillNamePool(record);
  EXPECT_EQ(record.othername.size(), 101u);
  EXPECT_EQ(record.othername.at("playername1"), 1);
  EXPECT_EQ(record.othername.at("playername9"), 1);
  EXPECT_EQ(record.othername.at("playername100"), 4);
  EXPECT_EQ(record.othername.at("guest"), 2);
}

TEST_F(AiStrength, AnOpponentShowsAtLeastTheFeeAndOneMatch) {
  setting.fee = 100000;
  setting.own_cash = 0;
  EXPECT_EQ(GenerateOpponent(record, setting, random, cue).cash, 100000);

  UserInfo poor;
  poor.name = "Ola";
  poor.cash = 50;
  poor.game_total = 0;
  record.otherinfo["name7"] = poor;
  const auto shown = TakeCachedOpponent(record, setting, random);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->cash, 100000);
  EXPECT_GE(shown->game_total, 1);
  EXPECT_LE(shown->game_total, 5);
}

TEST_F(AiStrength, ACachedPlayerIsShownOnceAndCompletedForTheDevice) {
  EXPECT_FALSE(TakeCachedOpponent(record, setting, random).has_value());  // then ask the server

  // A profile as the server may store it, with only a name.
  UserInfo sparse;
  ASSERT_EQ(FromTree(platform::Tree(platform::Tree::Object{{"name", "Zoe"}}), sparse), "");
  record.otherinfo["name11"] = sparse;
  UserInfo full;
  full.name = "Ravi";
  full.bself = false;
  full.info = "IN";
  full.cash = 5000;
  full.game_total = 40;
  full.vipexp = 200;
  full.rank_score = 1333;
  record.otherinfo["name12"] = full;
  record.otherinfo["name13"] = full;
  record.otherinfo["name13"].name = "Lu";

  std::set<std::string> shown;
  // Ends because a shown profile leaves otherinfo; once that is empty the call returns no value.
  while (auto p = TakeCachedOpponent(record, setting, random)) {
    shown.insert(p->name);
    EXPECT_EQ(p->bnet, true);
    EXPECT_FALSE(p->bself);
    // Gaps are filled from the setting (info FR, cash equal to the fee of 100) and with a small
    // match count and a score of 1000; stored values, as in the other branch, are left as they
    // are.
    if (p->name == "Zoe") {
      EXPECT_EQ(p->info, "FR");
      EXPECT_EQ(p->cash, 100);
      EXPECT_GE(p->game_total, 1);
      EXPECT_LE(p->game_total, 5);
      EXPECT_EQ(p->vipexp, 0);
      EXPECT_EQ(p->rank_score, 1000);
    } else {
      EXPECT_EQ(p->info, "IN");
      EXPECT_EQ(p->cash, 5000);
      EXPECT_EQ(p->game_total, 40);
      EXPECT_EQ(p->vipexp, 200);
      EXPECT_EQ(p->rank_score, 1333);
    }
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Zoe", "Ravi", "Lu"}));
  EXPECT_TRUE(record.otherinfo.empty());
}

TEST_F(AiStrength, ASeededSourceReplaysTheShownOpponent) {
  MeetTheTargetOnLevel3();
  // Copied before the first call, which takes a name out of the pool. With one shared record the
  // second call would draw from a smaller pool, and the same seed could give another opponent.
  UserData twin = record;
  engine::RandomSource first(99), second(99);
  const UserInfo a = GenerateOpponent(record, setting, first, cue);
  const UserInfo b = GenerateOpponent(twin, setting, second, cue);
  EXPECT_EQ(ToTree(a), ToTree(b));
  EXPECT_EQ(ToTree(record), ToTree(twin));
}

}  // namespace
}  // namespace game
