/*
 * Runs the betting series as two alternating steps: StartPress takes the stake when a series is
 * new and fixes the ball, then RingStopped judges that ball, pays and updates the series.
 * m_turning separates the steps and locks the choices in between, so the guess is judged by the
 * parity it was decided for. m_guesscount carries the series, and 0 means that the next press
 * pays.
 */
#include "game/scripts/economy/odd_even.h"

#include <numbers>
#include <string>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/economy_tables.h"

namespace game {
namespace {

constexpr double kTargetTurns = 5;  // full turns of the ring before it stops

bool IsStake(int stake) {
  return stake >= 1 && stake <= kOddEvenStakes;
}
bool IsGuess(int guess) {
  return guess >= 1 && guess <= kOddEvenGuesses;
}
// Callers check the range first; 0 would wrap around to a huge index.
std::size_t Place(int from_one) {
  return static_cast<std::size_t>(from_one - 1);
}

}  // namespace

int OddEvenPrice(int stake) {
  if (!IsStake(stake)) return 0;
  return CrystalPriceOf("sd_" + std::to_string(stake)).value_or(0);
}

double OddEvenPrize(int stake, int right_guesses) {
  if (!IsStake(stake) || !IsGuess(right_guesses)) return 0;
  return exl_single_double.reward[Place(stake)][Place(right_guesses)];
}

std::string_view OddEvenPrizeLabel(int stake, int prize) {
  if (!IsStake(stake) || !IsGuess(prize)) return {};
  return exl_single_double.text[Place(stake)][Place(prize)];
}

double OddEvenThreshold(int stake, int guess) {
  if (!IsStake(stake) || !IsGuess(guess)) return 0;
  return exl_single_double_2.get[Place(stake)][Place(guess)];
}

bool BallMatches(int ball, int choice) {
  return ball % 2 == choice % 2;
}

int RandomSingleOrDouble(platform::Random& random, bool odd) {
  if (odd) return kOddBalls[Place(RandomInt(random, 1, static_cast<int>(kOddBalls.size())))];
  return kEvenBalls[Place(RandomInt(random, 1, static_cast<int>(kEvenBalls.size())))];
}

double TargetAngle(int ball) {
  // Neighbouring balls stand 24 degrees apart, so ball 4 stops at 1800 + 72 = 1872 degrees.
  return kTargetTurns * 2 * std::numbers::pi + (ball - 1) * 2 * std::numbers::pi / kOddEvenBalls;
}

void OddEven::ChooseBallType(int choice) {
  if (m_turning || (choice != kChooseOdd && choice != kChooseEven)) return;
  m_single_or_double = choice;
}

void OddEven::ChooseCash(int stake) {
  if (!CanChooseCash() || !IsStake(stake)) return;
  m_choosecash_type = stake;
}

StartOutcome OddEven::StartPress() {
  if (m_turning) return StartOutcome::ignored;
  if (!m_visible) {
    m_visible = true;
    return StartOutcome::revealed;
  }
  // The payment waits for the save that the guess's result makes, or for the next one.
  const bool new_series = m_guesscount == 0;
  // The price is charged only at the start of a series; later guesses skip the payment through the
  // short circuit.
  if (new_series && !game_.currency.PayCrystal(OddEvenPrice(m_choosecash_type))) {
    return StartOutcome::short_of_crystals;
  }
  const double counter = game_.record_userdata.data.exp;
  const bool right = counter >= OddEvenThreshold(m_choosecash_type, m_guesscount + 1);
  // A right guess takes the chosen parity and a wrong one the other: with even chosen and the
  // threshold missed, false == false makes the ball odd.
  const bool odd = (m_single_or_double == kChooseOdd) == right;
  m_desindex = RandomSingleOrDouble(game_.host.random, odd);
  m_turning = true;
  return new_series ? StartOutcome::paid_and_turns : StartOutcome::turns;
}

std::optional<GuessResult> OddEven::RingStopped() {
  if (!m_turning) return std::nullopt;
  m_turning = false;
  GuessResult result{.ball = m_desindex, .right = BallMatches(m_desindex, m_single_or_double)};
  if (result.right) {
    result.slot = ++m_guesscount;
    // Runs after the count went up, so the growth comes from the list of the guess just won.
    GrowCounter(m_guesscount);
    game_.Save();
    if (m_guesscount == kOddEvenGuesses) {
      result.prize = OddEvenPrize(m_choosecash_type, m_guesscount);
      game_.currency.AddCash(result.prize, true);
      m_guesscount = 0;
      // Only a full win clears the counter; after a wrong guess it carries over into the next
      // series.
      game_.record_userdata.data.exp = 0;
      game_.Save();
    }
  } else {
    if (m_guesscount > 0) {
      // The count still holds the right guesses before this one, so it must be reset only after
      // the prize is read. Two right and then a wrong guess pay the prize for two.
      result.prize = OddEvenPrize(m_choosecash_type, m_guesscount);
      game_.currency.AddCash(result.prize, true);
      game_.Save();
    }
    m_guesscount = 0;
  }
  // Read after the resets above, so both ways of ending a series report it over with a total of 0.
  result.series_over = m_guesscount == 0;
  result.total = TotalReward();
  return result;
}

void OddEven::GrowCounter(int right_guesses) {
  const auto& steps = exl_single_double_2.exp[Place(m_choosecash_type)][Place(right_guesses)];
  // The drawn member counts from 1, hence the - 1 below; with no member drawn the counter stays as
  // it is.
  if (const auto member = GetRandomMember(game_.host.random, steps.size())) {
    game_.record_userdata.data.exp += steps[*member - 1];
  }
}

}  // namespace game
