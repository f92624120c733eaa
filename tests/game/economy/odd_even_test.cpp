// The odd-or-even game: what a series costs, pays and does to the hidden counter.

#include "game/scripts/economy/odd_even.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "engine/system/random_source.h"
#include "support/started_game.h"

namespace game {
namespace {

// These tests play the odd-or-even game through two alternating calls: StartPress pays if a series
// begins and decides the ball, and RingStopped settles that guess. The counter kept in the record
// as exp decides whether a guess is right, so a test sets it beforehand to fix how long the series
// runs. A wrong guess or the fourth right one ends the series and pays the prize reached. Stake
// and parity are kept between series, so a test that needs others chooses them before pressing
// start.
constexpr double kCrystals = 100;

class OddEvenTest : public test::StartedGame {
 protected:
  // The first press is used up here, so a test's own first press is the one that pays. The
  // crystals are set after the base class has started the game.
  void SetUp() override {
    StartedGame::SetUp();
    host.game.currency.m_crystal = kCrystals;
    ASSERT_EQ(game.StartPress(), StartOutcome::revealed);
  }

  double& counter() { return record().data.exp; }
  double coins() const { return host.game.currency.m_cash; }
  double crystals() const { return host.game.currency.m_crystal; }
  // A number of the record as storage last kept it.
  double Stored(std::string_view field) const {
    // The counter lies one level deeper, under data, while the other fields read here stand at the
    // top of the saved tree. The lookup needs an earlier save under this key.
    const platform::Tree& saved = host.storage.stored.at("record_userdata");
    if (field == "exp") return saved.Find("data")->Find("exp")->AsNumber();
    return saved.Find(field)->AsNumber();
  }

  // Presses start until the series is over; every guess's result, in order.
  std::vector<GuessResult> PlaySeries() {
    std::vector<GuessResult> guesses;
    // Five guesses are a stop for the loop: a series is over by its fourth guess, so one that
    // fails to end shows up as a wrong result instead of hanging the run.
    do {
      const StartOutcome outcome = game.StartPress();
      EXPECT_EQ(outcome, guesses.empty() ? StartOutcome::paid_and_turns : StartOutcome::turns);
      const auto guess = game.RingStopped();
      if (!guess) {
        ADD_FAILURE() << "no turn ran";
        break;
      }
      guesses.push_back(*guess);
    } while (!guesses.back().series_over && guesses.size() < 5);
    return guesses;
  }

  OddEven game{host.game};
};

TEST_F(OddEvenTest, TheFirstPressOnlyRevealsTheGame) {
  // The fixture's own game was already revealed in SetUp, so the test needs a new one.
  OddEven fresh{host.game};
  EXPECT_FALSE(fresh.m_visible);
  EXPECT_EQ(fresh.StartPress(), StartOutcome::revealed);
  EXPECT_TRUE(fresh.m_visible);
  EXPECT_EQ(crystals(), kCrystals);
  EXPECT_FALSE(fresh.IsTurning());
  EXPECT_FALSE(fresh.RingStopped()) << "no ball was decided";

  EXPECT_EQ(fresh.StartPress(), StartOutcome::paid_and_turns) << "the reveal lasts the run";
  EXPECT_EQ(crystals(), kCrystals - 2);
}

// The counter decides every guess; the table walks the thresholds of each stake.
TEST_F(OddEvenTest, TheCounterDecidesEachGuessAndTheSeriesPaysThePrizeReached) {
  // The list of rights includes the wrong guess that ends a series, so {true, false} is one right
  // guess and four times true is a series won to the end.
  struct Case {
    int stake;
    int choice;
    double counter;
    std::vector<bool> rights;
    double prize;
    std::set<double> counter_after;  // the first right guess adds 1 or 2
  };
  // At stake 1 a counter of 19 carries two guesses: the first adds 1 or 2 and the second 5, which
  // leaves 25 or 26. A lost first guess leaves the counter alone, and a series won to the end sets
  // it to 0.
  const Case cases[] = {
      {1, kChooseOdd, 0, {true, false}, 1000, {1, 2}},
      {1, kChooseEven, 19, {true, true, false}, 10000, {25, 26}},
      {1, kChooseOdd, 1000, {true, true, true, true}, 100000, {0}},
      {2, kChooseOdd, 2, {false}, 0, {2}},
      {2, kChooseEven, 3, {true, false}, 10000, {4, 5}},
      {2, kChooseOdd, 99, {true, true, false}, 50000, {105, 106}},
      {2, kChooseEven, 4999, {true, true, true, true}, 500000, {0}},
      {3, kChooseEven, 6, {false}, 0, {6}},
      {3, kChooseOdd, 7, {true, false}, 50000, {8, 9}},
      {3, kChooseEven, 199, {true, true, false}, 200000, {205, 206}},
      {3, kChooseOdd, 10000, {true, true, true, true}, 1000000, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stake " << c.stake << ", counter " << c.counter);
    // Accepted because the series of the case before is over; in the middle of a series the stake
    // could not change.
    game.ChooseCash(c.stake);
    game.ChooseBallType(c.choice);
    counter() = c.counter;
    // The balances are read anew for each case, since the crystals run down: the eleven series
    // cost 54 of the 100.
    const double coins_before = coins();
    const double crystals_before = crystals();

    const std::vector<GuessResult> guesses = PlaySeries();
    std::vector<bool> rights;
    for (std::size_t i = 0; i < guesses.size(); ++i) {
      const GuessResult& g = guesses[i];
      rights.push_back(g.right);
      EXPECT_EQ(BallMatches(g.ball, c.choice), g.right) << "ball " << g.ball;
      // The slot is the number of right guesses so far, counted from 1, and 0 for a wrong guess.
      EXPECT_EQ(g.slot, g.right ? static_cast<int>(i) + 1 : 0);
      // While the series runs, total holds the prize reached so far. The last guess moves that
      // amount to prize and leaves total at 0.
      if (!g.series_over) {
        EXPECT_EQ(g.total, OddEvenPrize(c.stake, g.slot));
      }
    }
    EXPECT_EQ(rights, c.rights);
    EXPECT_EQ(guesses.back().prize, c.prize);
    EXPECT_EQ(guesses.back().total, 0);
    EXPECT_EQ(coins(), coins_before + c.prize);
    EXPECT_EQ(crystals(), crystals_before - OddEvenPrice(c.stake)) << "paid once a series";
    EXPECT_TRUE(c.counter_after.contains(counter())) << counter();
    EXPECT_EQ(game.m_guesscount, 0);
    EXPECT_TRUE(game.CanChooseCash());
  }
}

TEST_F(OddEvenTest, APrizeOpensTheGainBoxAndIsSavedWithTheCounter) {
  // High enough for four right guesses at the default stake of 1, which pays 100000 and sets the
  // counter back to 0.
  counter() = 1000;
  PlaySeries();
  EXPECT_EQ(host.Page("getbox").set_types.back().second, platform::Value(100000.0));
  EXPECT_EQ(Stored("exp"), 0);
  EXPECT_EQ(Stored("cash"), coins());
  EXPECT_EQ(Stored("crystal"), kCrystals - 2);
}

TEST_F(OddEvenTest, ALostFirstGuessLeavesItsPaymentToTheNextSave) {
  game.ChooseCash(3);
  const int saves = host.storage.saves;
  // Stake 3 needs a counter of 7 for its first guess. The new record has less, so the series is
  // over after one.
  const auto guesses = PlaySeries();
  ASSERT_EQ(guesses.size(), 1u);
  EXPECT_EQ(host.storage.saves, saves);
  EXPECT_EQ(host.Page("getbox").activations, 0);
  // The 8 crystals are gone from the running game at once, although storage has not been told yet.
  EXPECT_EQ(crystals(), kCrystals - 8);
  ASSERT_TRUE(host.game.Save());
  EXPECT_EQ(Stored("crystal"), kCrystals - 8);
}

TEST_F(OddEvenTest, TheStakeMustBeHeldInFull) {
  for (int stake = 1; stake <= kOddEvenStakes; ++stake) {
    SCOPED_TRACE(stake);
    const int price = OddEvenPrice(stake);
    EXPECT_EQ(price, 1 << stake) << "2, 4 and 8 crystals";
    game.ChooseCash(stake);
    // Half a crystal short is refused, so at stake 1 a holding of 1.5 does not round up to the
    // price of 2.
    host.game.currency.m_crystal = price - 0.5;
    EXPECT_EQ(game.StartPress(), StartOutcome::short_of_crystals);
    EXPECT_EQ(crystals(), price - 0.5);
    EXPECT_FALSE(game.IsTurning());
    EXPECT_FALSE(game.RingStopped());

    host.game.currency.m_crystal = price;
    EXPECT_EQ(game.StartPress(), StartOutcome::paid_and_turns);
    // The balance is now empty, yet the series below can still be played out, because later
    // guesses are free. It has to be finished so that the next round may choose its stake.
    EXPECT_EQ(crystals(), 0);
    while (!game.RingStopped()->series_over) game.StartPress();
  }
}

TEST_F(OddEvenTest, NothingChangesWhileTheRingTurns) {
  EXPECT_EQ(game.StartPress(), StartOutcome::paid_and_turns);
  // The ball is decided by the press itself, before the ring stops, so it can be compared across
  // the second press.
  const int ball = game.m_desindex;
  EXPECT_EQ(game.StartPress(), StartOutcome::ignored);
  EXPECT_EQ(crystals(), kCrystals - 2) << "a second press pays nothing";
  EXPECT_EQ(game.m_desindex, ball);
  game.ChooseBallType(kChooseEven);
  game.ChooseCash(3);
  EXPECT_EQ(game.m_single_or_double, kChooseOdd);
  EXPECT_EQ(game.m_choosecash_type, 1);
  EXPECT_FALSE(game.CanChooseCash());
}

TEST_F(OddEvenTest, TheParityMayChangeBetweenGuessesButTheStakeMayNot) {
  counter() = 1000;
  ASSERT_EQ(game.StartPress(), StartOutcome::paid_and_turns);
  ASSERT_TRUE(game.RingStopped()->right);
  EXPECT_FALSE(game.CanChooseCash());
  game.ChooseCash(3);
  // The stake fixes the prizes, so raising it after a payment of 2 crystals would give prizes that
  // cost 8.
  EXPECT_EQ(game.m_choosecash_type, 1) << "stake 3's prizes were not paid for";
  game.ChooseBallType(kChooseEven);
  ASSERT_EQ(game.StartPress(), StartOutcome::turns);
  const GuessResult second = *game.RingStopped();
  EXPECT_TRUE(second.right);
  // The ball follows the parity chosen for this guess and not the one the series began with.
  EXPECT_EQ(second.ball % 2, 0);
  // Two right guesses at stake 1 stand at 10000, against 1000 after the first; nothing is paid out
  // while the series goes on.
  EXPECT_EQ(second.total, 10000);
  EXPECT_EQ(game.TotalReward(), 10000);
}

TEST_F(OddEvenTest, ChoicesOutOfRangeAreIgnored) {
  game.ChooseCash(0);
  game.ChooseCash(4);
  game.ChooseBallType(3);
  game.ChooseBallType(0);
  EXPECT_EQ(game.m_choosecash_type, 1);
  EXPECT_EQ(game.m_single_or_double, kChooseOdd);
}

TEST_F(OddEvenTest, TheFirstRightGuessAddsOneTwiceAsOftenAsTwo) {
  constexpr int kSeries = 1500;
  // Exactly 2 crystals for each series at stake 1.
  host.game.currency.m_crystal = 2 * kSeries;
  int ones = 0;
  for (int i = 0; i < kSeries; ++i) {
    // From 0 a series has one right guess and then a wrong one, so the counter afterwards shows
    // what the first right guess added and nothing else.
    counter() = 0;
    PlaySeries();
    ASSERT_TRUE(counter() == 1 || counter() == 2) << counter();
    ones += counter() == 1;
  }
  // Five standard deviations of the count, about 91.
  EXPECT_NEAR(ones, kSeries * 2.0 / 3, 5 * std::sqrt(kSeries * 2.0 / 9));
}

TEST(OddEvenBalls, EachParityBringsEveryOneOfItsBalls) {
  engine::RandomSource random(11);
  for (bool odd : {true, false}) {
    std::set<int> seen;
    // Collecting into a set and comparing it whole finds a ball that is missing as well as one of
    // the wrong parity.
    for (int i = 0; i < 500; ++i) seen.insert(RandomSingleOrDouble(random, odd));
    const std::set<int> expected = odd ? std::set<int>(kOddBalls.begin(), kOddBalls.end())
                                       : std::set<int>(kEvenBalls.begin(), kEvenBalls.end());
    EXPECT_EQ(seen, expected);
  }
}

TEST(OddEvenTable, LabelsAnglesAndOutOfRangeReads) {
  EXPECT_EQ(OddEvenPrizeLabel(1, 4), "100K");
  // Labels are compared letter by letter: the same amount is written with a small k here and a
  // capital K at stake 2.
  EXPECT_EQ(OddEvenPrizeLabel(3, 2), "200k");
  EXPECT_EQ(OddEvenPrizeLabel(2, 3), "200K");
  EXPECT_EQ(OddEvenPrizeLabel(0, 1), "");
  // Slot 0 is what a wrong guess reports, so it has no prize; slot 5 lies past the four of a
  // series.
  EXPECT_EQ(OddEvenPrize(1, 0), 0);
  EXPECT_EQ(OddEvenPrize(2, 5), 0);
  EXPECT_EQ(OddEvenPrice(4), 0);
  EXPECT_EQ(OddEvenThreshold(3, 1), 7);

  // Ball 1 stands after five whole turns and each further ball 2 pi / 15 later, so ball 15 is 14
  // steps on and still short of a sixth turn.
  EXPECT_DOUBLE_EQ(TargetAngle(1), 10 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(TargetAngle(15), 10 * std::numbers::pi + 14 * 2 * std::numbers::pi / 15);
}

}  // namespace
}  // namespace game
