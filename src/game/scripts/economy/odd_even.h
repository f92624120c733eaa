#pragma once
// The odd-or-even game: a ring of fifteen balls turns and brings one to the front, and the player
// bets on its parity. A series starts when a stake is paid in crystals and goes on while the
// guesses are right; every right guess raises the prize, the fourth pays the top prize and ends
// the series, and a wrong guess ends it paying the prize reached before it.
//
// Whether a guess comes out right is not chance. The hidden counter `exp` of the player record
// must have reached the threshold of the stake and of the guess's place in the series; right
// guesses make it grow, a series won in full sets it back to 0. Chance picks only which ball of
// the parity so decided comes to the front.
//
// The mini-games page keeps one OddEven for the run (the series survives closing the page) and
// drives it; it draws, this decides and pays:
//   - the parity and stake radio buttons hand their id to ChooseBallType and ChooseCash, and the
//     stake buttons are enabled only while CanChooseCash() holds;
//   - the start press calls StartPress() and acts on the answer: `revealed` draws the tab and
//     stops, `short_of_crystals` opens the shop on its crystals tab with the shortfall hint,
//     `paid_and_turns` clears the progress bars and ball slots and turns, `turns` just turns; the
//     ring turns to TargetAngle(m_desindex);
//   - when the ring stops, RingStopped() says what the guess did, for the slots and the total.

#include <array>
#include <optional>
#include <string_view>

#include "platform/random.h"

namespace game {

class Game;

inline constexpr int kOddEvenStakes = 3;
inline constexpr int kOddEvenGuesses = 4;  // the right guesses that win a series
inline constexpr int kOddEvenBalls = 15;

// The parity choices, as the ids of their radio buttons.
inline constexpr int kChooseOdd = 1;
inline constexpr int kChooseEven = 2;

inline constexpr std::array<int, 8> kOddBalls{1, 3, 5, 7, 9, 11, 13, 15};
inline constexpr std::array<int, 7> kEvenBalls{2, 4, 6, 8, 10, 12, 14};

// The stake table, stake 1 to 3 and prize or guess 1 to 4; out of range reads as 0 or "".
int OddEvenPrice(int stake);                        // crystals
double OddEvenPrize(int stake, int right_guesses);  // coins; 0 for no right guess
std::string_view OddEvenPrizeLabel(int stake, int prize);
double OddEvenThreshold(int stake, int guess);  // the counter that guess needs

// A ball matches a parity choice when both leave the same remainder divided by 2.
bool BallMatches(int ball, int choice);

// A ball of the odd set when `odd`, else of the even set, every ball equally likely.
int RandomSingleOrDouble(platform::Random& random, bool odd);

// The ring's target angle in radians for ball 1 to 15: five full turns, then the ball where ball
// 1 stands at rotation 0.
double TargetAngle(int ball);

enum class StartOutcome {
  revealed,           // the first press of the run: the game area shows, nothing is paid
  short_of_crystals,  // the stake could not be paid; nothing changed
  paid_and_turns,     // a new series: the stake is paid and the first ball is decided
  turns,              // the series goes on: the next ball is decided
  ignored,            // a turn runs already
};

// What one guess did, read when the ring stops.
struct GuessResult {
  int ball = 0;
  bool right = false;
  int slot = 0;      // on a right guess the ball slot it fills, 1 to 4; else 0
  double prize = 0;  // coins paid by this guess, 0 when none
  double total = 0;  // the prize the series has reached now, 0 once it is over
  bool series_over = false;
};

class OddEven {
 public:
  explicit OddEven(Game& game) : game_(game) {}

  // The parity (1 odd, 2 even) and the stake (1 to 3). Ignored while a turn runs and for ids out
  // of range; the stake also stays as it is during a series, whose prizes are the stake's.
  void ChooseBallType(int choice);
  void ChooseCash(int stake);
  bool CanChooseCash() const { return !m_turning && m_guesscount == 0; }

  StartOutcome StartPress();
  // The guess of the turn that has ended; nothing when no turn ran.
  std::optional<GuessResult> RingStopped();

  // The prize the series under way has reached, 0 when none runs.
  double TotalReward() const { return OddEvenPrize(m_choosecash_type, m_guesscount); }
  bool IsTurning() const { return m_turning; }

  int m_choosecash_type = 1;
  int m_single_or_double = kChooseOdd;
  int m_guesscount = 0;  // right guesses of the series under way; 0: the next press pays
  bool m_visible = false;
  int m_desindex = 0;  // the ball of the current guess

 private:
  void GrowCounter(int right_guesses);

  Game& game_;
  bool m_turning = false;
};

}  // namespace game
