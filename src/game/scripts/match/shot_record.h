#pragma once
// What the judge reads: the facts of one shot as the table reported them while the balls moved,
// and the match as the shot found it.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/scripts/codes.h"

namespace game {

inline constexpr int kCueBall = 0;
inline constexpr int kEightBall = 8;
inline constexpr int kLastBall = 15;

inline constexpr bool IsBallNumber(int ball) {
  return ball >= kCueBall && ball <= kLastBall;
}

// A set of ball numbers 0 to 15; other numbers are never members.
class BallSet {
 public:
  BallSet() = default;
  BallSet(std::initializer_list<int> balls) {
    for (int ball : balls) Add(ball);
  }

  void Add(int ball) {
    if (IsBallNumber(ball)) bits_ = static_cast<std::uint16_t>(bits_ | Bit(ball));
  }
  bool Has(int ball) const { return IsBallNumber(ball) && (bits_ & Bit(ball)) != 0; }
  bool Empty() const { return bits_ == 0; }
  // Every ball from `first` to `last` is a member.
  bool HasAll(int first, int last) const {
    for (int ball = first; ball <= last; ++ball) {
      if (!Has(ball)) return false;
    }
    return true;
  }
  int Count(int first, int last) const {
    int count = 0;
    for (int ball = first; ball <= last; ++ball) count += Has(ball) ? 1 : 0;
    return count;
  }
  friend bool operator==(const BallSet&, const BallSet&) = default;

 private:
  static constexpr unsigned Bit(int ball) { return 1u << static_cast<unsigned>(ball); }
  std::uint16_t bits_ = 0;
};

// One ball that left play: it dropped into a pocket or fell off the table.
struct LeftPlay {
  int ball = kCueBall;
  int pocket = 0;  // 1 to 6, as the table numbers its pockets; not read for a ball off the table
  bool off_table = false;
};

// The facts of one shot, filled from the table's notices while the balls move and read once when
// they are at rest. Empty at the start of every turn.
struct ShotRecord {
  // The balls of the cue ball's earliest contact; several when they were touched at one instant.
  // Empty when the cue ball touched no ball.
  std::vector<int> first_contact{};
  int first_contact_order = 0;        // the table's order number of that contact
  BallSet touched_by_cue{};           // every ball the cue ball touched during the shot
  BallSet cushions{};                 // every ball, the cue ball included, that touched a cushion
  std::vector<LeftPlay> left_play{};  // in the order the balls left play; the cue ball is 0
  bool time_up = false;               // the turn ran out before a stroke
  bool foul_reported = false;         // the table reported a foul of its own (a stroke replay)

  // The cue ball touched `ball`; contacts of one instant share their order number.
  void AddCueContact(int ball, int order) {
    if (!IsBallNumber(ball)) return;
    touched_by_cue.Add(ball);
    if (first_contact.empty() || order < first_contact_order) {
      first_contact = {ball};
      first_contact_order = order;
    } else if (order == first_contact_order) {
      first_contact.push_back(ball);
    }
  }
  void AddCushion(int ball) { cushions.Add(ball); }
  void AddLeftPlay(int ball, int pocket) {
    if (IsBallNumber(ball)) left_play.push_back({ball, pocket, false});
  }
  // The table reports a fall right after recording the ball as having left play; a fall without
  // that record is kept all the same.
  void MarkOffTable(int ball) {
    for (auto it = left_play.rbegin(); it != left_play.rend(); ++it) {
      if (it->ball == ball) {
        it->off_table = true;
        return;
      }
    }
    if (IsBallNumber(ball)) left_play.push_back({ball, 0, true});
  }
};

// One player of the match as the judge needs him.
struct PlayerSide {
  Side side = SIDE_NONE;
  PlayerType type = TYPE_LOCAL;
};

// The match as the shot found it; the defaults describe the opening shot of a two-player match on
// one device.
struct TableState {
  MatchMode mode = MODE_LOCAL;
  CallMode call_mode = CALL_NONE;
  int called_pocket = 0;  // the pocket called for this shot; 0 when none
  bool breaking = true;   // the break is not over yet
  int turn = 1;           // turns begun in this match, this one included
  PlayerSide shooter{};
  PlayerSide waiting{};
  bool shooter_is_player1 = true;  // the shooter plays on this device (player 1 of the match)
  BallSet out_of_play{};           // object balls that left play in this match before this shot
};

}  // namespace game
