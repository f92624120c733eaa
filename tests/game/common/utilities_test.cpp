/*
 * Checks the random draws, text fields, list helpers and vector maths. The random rules are tested
 * in two ways: thousands of draws from an engine source are counted and held against the expected
 * share within Tolerance, and ScriptedRandom feeds chosen draws where one exact edge matters. The
 * text and list helpers, and nearly all of the vector maths, are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/system/random_source.h"
#include "game/scripts/common/lists.h"
#include "game/scripts/common/math.h"
#include "game/scripts/common/random_draws.h"
#include "game/scripts/common/text_fields.h"

namespace game {
namespace {

// Hands out the given draws in order, then the last one again and again.
class ScriptedRandom final : public platform::Random {
 public:
  // The list must hold at least one draw, since Uniform reads the front at once and keeps the last
  // one in place.
  explicit ScriptedRandom(std::deque<double> draws) : draws_(std::move(draws)) {}
  double Uniform() override {
    const double u = draws_.front();
    if (draws_.size() > 1) draws_.pop_front();
    return u;
  }

 private:
  std::deque<double> draws_;
};

// The draw that makes RandomInt(1, n) give k.
double DrawFor(int k, int n) {
  // Aims at the middle of the k-th of n equal slices, away from rounding at their edges. For k = 3
  // and n = 6 it gives 2.5 / 6, which scales back to 2.5, rounds down to 2 and, counted from 1, is
  // 3.
  return (k - 0.5) / n;
}

constexpr int kDraws = 10000;

// Counts and the tolerance of a count: five standard deviations of a binomial count.
double Tolerance(int draws, double p) {
  // For 10000 draws at p = 1/6 the deviation is about 37.3, so a count may be off by about 186. At
  // p = 0 or 1 the tolerance is 0 and the count must be exact.
  return 5 * std::sqrt(draws * p * (1 - p));
}

TEST(RandomDraws, RandomIntCoversBothEndsEquallyAndNothingElse) {
  engine::RandomSource random(11);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomInt(random, 3, 3), 3);

  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[RandomInt(random, 1, 6)];
  // Six different whole numbers, the least 1 and the greatest 6, can only be 1 to 6.
  ASSERT_EQ(counts.size(), 6U);
  EXPECT_EQ(counts.begin()->first, 1);
  EXPECT_EQ(counts.rbegin()->first, 6);
  for (const auto& [value, count] : counts) {
    EXPECT_NEAR(count, kDraws / 6.0, Tolerance(kDraws, 1 / 6.0)) << value;
  }

  // The rule itself at the edges of the unit range, and across zero.
  ScriptedRandom lowest({0.0});
  EXPECT_EQ(RandomInt(lowest, -2, 2), -2);
  ScriptedRandom highest({0.9999999999});
  EXPECT_EQ(RandomInt(highest, -2, 2), 2);
  // The scripted draw repeats. Times 2147483647 it is about 2147483646.79, which rounds down and
  // plus 1 gives the largest int, with no step beyond it.
  EXPECT_EQ(RandomInt(highest, 1, 2147483647), 2147483647);
}

TEST(RandomDraws, UniformAndFloatStayInTheirRange) {
  engine::RandomSource random(12);
  for (int i = 0; i < 1000; ++i) {
    const double u = RandomUniform(random);
    EXPECT_TRUE(u >= 0 && u < 1) << u;
    // Here the upper end is allowed, while u above must stay below 1.
    const double f = RandomFloat(random, -3, 5);
    EXPECT_TRUE(f >= -3 && f <= 5) << f;
  }
}

TEST(RandomDraws, BoolByChanceFollowsTheTickets) {
  engine::RandomSource random(13);
  struct Case {
    double chance;
    double p;
  };
  // A chance of 0.005 makes 100 x 0.005 = 0.5 of a ticket, which rounds down to none, so it never
  // wins. 1.5 is more than all the tickets and always wins.
  for (const Case& c : {Case{0.5, 0.5}, Case{0.005, 0}, Case{0, 0}, Case{1, 1}, Case{1.5, 1}}) {
    int wins = 0;
    for (int i = 0; i < kDraws; ++i) wins += RandomBoolByChance(random, c.chance) ? 1 : 0;
    EXPECT_NEAR(wins, kDraws * c.p, Tolerance(kDraws, c.p)) << c.chance;
  }
}

TEST(RandomDraws, BoolByChanceCountsTicketsByTheRealProduct) {
  // Each shuffle step swaps a place with itself; the last draw names the ticket.
  const auto with_ticket = [](int ticket) {
    // One call takes 101 draws: 100 for the shuffle and one for the ticket. As the i-th shuffle
    // draw names place i, the tickets keep their order, with the true ones first.
    std::deque<double> draws;
    for (int i = 1; i <= 100; ++i) draws.push_back(DrawFor(i, 100));
    draws.push_back(DrawFor(ticket, 100));
    return ScriptedRandom(draws);
  };
  // 100 x 0.29 is a little below 29, so only 28 tickets are true.
  ScriptedRandom ticket_28 = with_ticket(28);
  EXPECT_TRUE(RandomBoolByChance(ticket_28, 0.29));
  ScriptedRandom ticket_29 = with_ticket(29);
  EXPECT_FALSE(RandomBoolByChance(ticket_29, 0.29));
  ScriptedRandom ticket_50 = with_ticket(50);
  EXPECT_TRUE(RandomBoolByChance(ticket_50, 0.5));
  ScriptedRandom ticket_51 = with_ticket(51);
  EXPECT_FALSE(RandomBoolByChance(ticket_51, 0.5));
}

TEST(RandomDraws, RandomItemDrawsByTicketsAndLeavesKeysOut) {
  engine::RandomSource random(14);
  // The weights give 50, 25, 25 and 0 tickets: 0.004 x 100 is below 1, so "d" can never be drawn.
  const std::map<std::string, double> weights{{"a", 0.5}, {"b", 0.25}, {"c", 0.25}, {"d", 0.004}};
  std::map<std::string, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[RandomItem(random, weights).value_or("none")];
  EXPECT_NEAR(counts["a"], kDraws * 0.5, Tolerance(kDraws, 0.5));
  EXPECT_NEAR(counts["b"], kDraws * 0.25, Tolerance(kDraws, 0.25));
  EXPECT_NEAR(counts["c"], kDraws * 0.25, Tolerance(kDraws, 0.25));
  EXPECT_EQ(counts["d"], 0);
  EXPECT_EQ(counts["none"], 0);

  // Weights need not add up to 1: leaving "a" out splits the draws between b and c.
  counts.clear();
  for (int i = 0; i < kDraws; ++i) ++counts[RandomItem(random, weights, "a").value_or("none")];
  EXPECT_EQ(counts["a"], 0);
  EXPECT_NEAR(counts["b"], kDraws * 0.5, Tolerance(kDraws, 0.5));
  // The two together make up the whole run, so neither "d" nor "none" came up.
  EXPECT_EQ(counts["b"] + counts["c"], kDraws);

  EXPECT_FALSE(RandomItem(random, {}).has_value());
  // Without a single ticket there is nothing to draw, and the answer is no value instead of some
  // default key.
  EXPECT_FALSE(RandomItem(random, {{"d", 0.004}, {"e", 0}}).has_value());
  EXPECT_FALSE(RandomItem(random, {{"a", 0.5}}, "a").has_value());
}

TEST(RandomDraws, RandomTicketUsesTheSameRuleForPlaces) {
  engine::RandomSource random(15);
  const std::vector<double> weights{0.75, 0.004, 0.25};
  std::vector<int> counts(3);
  // Places count from 0 here, unlike those of RandomIndexFromRateList and GetRandomMember, which
  // count from 1.
  for (int i = 0; i < kDraws; ++i) ++counts[RandomTicket(random, weights).value()];
  EXPECT_NEAR(counts[0], kDraws * 0.75, Tolerance(kDraws, 0.75));
  EXPECT_EQ(counts[1], 0);
  EXPECT_FALSE(RandomTicket(random, std::vector<double>{0.001}).has_value());
}

TEST(RandomDraws, Random0To100IsUniformOverAll101Values) {
  engine::RandomSource random(16);
  // Both 0 and 100 can come up, which makes 101 values and an expected 400 of each, give or take
  // about 100.
  constexpr int kMany = 101 * 400;
  std::vector<int> counts(101);
  for (int i = 0; i < kMany; ++i) {
    const int r = Random0To100(random);
    ASSERT_TRUE(r >= 0 && r <= 100) << r;
    ++counts[static_cast<std::size_t>(r)];
  }
  for (int value = 0; value <= 100; ++value) {
    EXPECT_NEAR(counts[static_cast<std::size_t>(value)], 400, Tolerance(kMany, 1 / 101.0)) << value;
  }
}

TEST(RandomDraws, RateListPicksByCumulativeShares) {
  engine::RandomSource random(17);
  constexpr int kMany = 20000;
  // The first place has rate 0 and still wins the one draw of 0, 1 time in 101.
  int first = 0;
  for (int i = 0; i < kMany; ++i) {
    const auto place = RandomIndexFromRateList(random, std::vector<double>{0, 1});
    ASSERT_TRUE(place == 1 || place == 2);
    first += *place == 1 ? 1 : 0;
  }
  EXPECT_NEAR(first, kMany / 101.0, Tolerance(kMany, 1 / 101.0));
  EXPECT_GT(first, 0);

  // Rates 1, 2, 1: r = 0..0.25 (26 values) picks 1, 0.26..0.75 (50) picks 2, the rest (25) picks 3.
  std::vector<int> counts(4);
  for (int i = 0; i < kMany; ++i) {
    // Places run from 1 to 3, so slot 0 of the four counts stays unused.
    ++counts[static_cast<std::size_t>(
        *RandomIndexFromRateList(random, std::vector<double>{1, 2, 1}))];
  }
  EXPECT_NEAR(counts[1], kMany * 26 / 101.0, Tolerance(kMany, 26 / 101.0));
  EXPECT_NEAR(counts[2], kMany * 50 / 101.0, Tolerance(kMany, 50 / 101.0));
  EXPECT_NEAR(counts[3], kMany * 25 / 101.0, Tolerance(kMany, 25 / 101.0));

  EXPECT_FALSE(RandomIndexFromRateList(random, std::vector<double>{0, 0}).has_value());
  EXPECT_FALSE(RandomIndexFromRateList(random, std::vector<double>{}).has_value());
}

TEST(RandomDraws, RandomMemberAndBool) {
  engine::RandomSource random(18);
  EXPECT_FALSE(GetRandomMember(random, 0).has_value());
  std::map<std::size_t, int> places;
  int trues = 0;
  for (int i = 0; i < kDraws; ++i) {
    ++places[GetRandomMember(random, 3).value()];
    trues += RandomBool(random) ? 1 : 0;
  }
  EXPECT_EQ(places.size(), 3U);
  EXPECT_EQ(places.begin()->first, 1U);
  EXPECT_EQ(places.rbegin()->first, 3U);
  EXPECT_NEAR(trues, kDraws / 2.0, Tolerance(kDraws, 0.5));
}

TEST(TextFields, FieldsAreNumberedFromOneAndMayBeEmpty) {
  struct Case {
    const char* text;
    int n;
    char separator;
    std::optional<std::string> field;
  };
  // An empty field and a missing one are different answers. "3/2_5/1_" has two underscores and so
  // three fields: the third is empty, the fourth is nullopt. Numbers below 1 name no field either.
  const Case cases[] = {
      {"3/2_5/1_", 1, '_', "3/2"},
      {"3/2_5/1_", 2, '_', "5/1"},
      {"3/2_5/1_", 3, '_', ""},
      {"3/2_5/1_", 4, '_', std::nullopt},
      {"3/2", 1, '_', "3/2"},
      {"3/2", 1, '/', "3"},
      {"3/2", 2, '/', "2"},
      {"a__b", 2, '_', ""},
      {"a__b", 3, '_', "b"},
      {"_x", 1, '_', ""},
      {"", 1, '_', ""},
      {"", 2, '_', std::nullopt},
      {"CN_120_2", 0, '_', std::nullopt},
      {"CN_120_2", -1, '_', std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetStringDataSingle(c.text, c.n, c.separator), c.field)
        << '"' << c.text << "\" " << c.n << ' ' << c.separator;
  }
  EXPECT_EQ(GetStringDataSingle("CN_120_2", 2), "120");  // "_" by default
}

TEST(TextFields, PartCountIsSeparatorsPlusOne) {
  EXPECT_EQ(GetStringPartCount(""), 1);
  EXPECT_EQ(GetStringPartCount("3/2_5/1_"), 3);
  EXPECT_EQ(GetStringPartCount("3/2_5/1_", '/'), 3);
  EXPECT_EQ(GetStringPartCount("abc"), 1);
}

TEST(TextFields, ListHelpersFindAndRemoveTheFirstEqualElement) {
  std::vector<std::string> list{"cue_3", "cue_7", "cue_3", "cue_9"};
  // The place counts from 1 and is that of the first match, though "cue_3" is also third.
  EXPECT_EQ(IsTableContain(list, std::string("cue_3")), 1U);
  EXPECT_EQ(IsTableContain(list, std::string("cue_9")), 4U);
  EXPECT_FALSE(IsTableContain(list, std::string("cue_1")).has_value());

  RemoveIChild(list, std::string("cue_3"));
  EXPECT_EQ(list, (std::vector<std::string>{"cue_7", "cue_3", "cue_9"}));
  RemoveIChild(list, std::string("cue_1"));
  EXPECT_EQ(list.size(), 3U);

  const std::map<std::string, int> heads{{"a", 4}, {"b", 9}};
  // Looks among the values of the map, not its keys.
  EXPECT_TRUE(IfContains(heads, 9));
  EXPECT_FALSE(IfContains(heads, 5));
}

TEST(Vec3, NormaliseDividesByTheLengthAndKeepsZero) {
  // Dividing by a length of 0 would give NaN, so the zero vector comes back unchanged.
  EXPECT_EQ(Vec3Nomarlize({0, 0, 0}), (Vec3{0, 0, 0}));
  EXPECT_EQ(Vec3Nomarlize({0, 3, 4}), (Vec3{0, 0.6, 0.8}));
  EXPECT_DOUBLE_EQ(Vec3Length(Vec3Nomarlize({-2, 7, 1.5})), 1);
}

TEST(Vec3, ProductsLengthsAndDistances) {
  const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  EXPECT_EQ(Vec3Cross(x, y), z);
  EXPECT_EQ(Vec3Cross(y, x), (Vec3{0, 0, -1}));
  const Vec3 a{2, 3, 4}, b{5, 6, 7};
  // (3 x 7 - 4 x 6, 4 x 5 - 2 x 7, 2 x 6 - 3 x 5) = (-3, 6, -3).
  EXPECT_EQ(Vec3Cross(a, b), (Vec3{-3, 6, -3}));
  EXPECT_EQ(Vec3Dot(a, b), 56);
  EXPECT_EQ(Vec3LengthSquared({1, 2, 2}), 9);
  EXPECT_EQ(Vec3Length({1, 2, 2}), 3);
  const Vec3 p{1, 1, 1}, q{4, 5, 1};
  EXPECT_EQ(Vec3Distance(p, q), 5);
  EXPECT_EQ(Vec3DistanceSquared(p, q), 25);
  const Vec3 sum = (Vec3{1, 2, 3} + Vec3{1, 1, 1}) * 2 - Vec3{4, 6, 8};
  EXPECT_EQ(sum, Vec3{});
}

TEST(Vec3, TextHasNoBlanksAndFullNumbers) {
  EXPECT_EQ(Vec3ToString({1, -2.5, 0}), "{1,-2.5,0}");
  // A stream at its default precision of six digits would write 1e+06 and 0.123457 here.
  EXPECT_EQ(Vec3ToString({1000000, 0.1234567, 300}), "{1000000,0.1234567,300}");
}

TEST(Vec3, ClampMinMaxAndLerp) {
  EXPECT_EQ(Clampf(5, 1, 3), 3);
  EXPECT_EQ(Clampf(-1, 1, 3), 1);
  EXPECT_EQ(Clampf(2, 1, 3), 2);
  // The bounds are crossed on purpose: 2 is above 1 and gives 1, while testing the low bound first
  // would give 3.
  EXPECT_EQ(Clampf(2, 3, 1), 1);  // the high bound is tested first
  EXPECT_EQ(Minf(2, 5), 2);
  EXPECT_EQ(Minf(5, 2), 2);
  EXPECT_EQ(Maxf(2, 5), 5);
  EXPECT_EQ(Maxf(5, 2), 5);
  // A comparison with NaN is false, so the second argument comes back. std::fmin and std::fmax
  // would return 1 instead.
  EXPECT_TRUE(std::isnan(Minf(1, NAN)));
  EXPECT_TRUE(std::isnan(Maxf(1, NAN)));
  EXPECT_EQ(Lerp(0, 4, 8), 4);
  EXPECT_EQ(Lerp(1, 4, 8), 8);
  EXPECT_EQ(Lerp(0.25, 4, 8), 5);
}

}  // namespace
}  // namespace game
