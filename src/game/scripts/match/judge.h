#pragma once
// The 8-ball judge: one shot record in, one verdict out.
//
// House rules: the cue ball's earliest contact must include a legal target; potting the 8 before
// being on it, with the cue ball, after a wrong first contact or in the wrong called pocket loses
// the match, and so does the 8 leaving the table; a shot that pots no own ball must bring some
// ball to a cushion; every foul passes the turn and gives the other player ball in hand; the
// opening shot never decides the groups.

#include <optional>
#include <string_view>
#include <vector>

#include "game/scripts/codes.h"
#include "game/scripts/match/shot_record.h"

namespace game {

// The group a ball belongs to: solids, the 8, stripes; SIDE_NONE for the cue ball.
Side GetBallSide(int ball);
// `ball` is a legal target for a player of `group`: his group's balls, on an open table every
// object ball but the 8, the 8 alone once his group is cleared.
bool CheckSide(Side group, int ball);
// A player of `group` must call a pocket before this shot.
bool IfCallBalls(Side group, CallMode call_mode, bool breaking);

// Why a shot is a foul; the first rule that applies names it.
enum class Foul {
  kNone,
  kTimeUp,             // the turn ran out
  kNoContact,          // the cue ball touched no ball
  kBallOffTable,       // a ball other than the 8 (the cue ball included) fell off the table
  kWrongFirstContact,  // no legal target among the balls of the earliest contact
  kNoCushion,          // no own ball potted and no ball touched a cushion
  kCueBallPotted,      // the cue ball left play and no rule above applied
  kReported,           // the table reported a foul and the turn passes
};

enum class Winner { kShooter, kWaiting };

// How a match ends on a shot. Every ending but kEightPotted is a loss on the 8 for the shooter.
enum class EndReason {
  kEightPotted,             // the shooter was on the 8 and potted it legally
  kEightOffTable,           // the 8 fell off the table
  kEightWithCueBall,        // the 8 and the cue ball both left play
  kEightAfterWrongContact,  // the 8 dropped after a wrong first contact
  kEightInWrongPocket,      // the 8 dropped elsewhere than in the called pocket
  kEightTooEarly,           // the 8 dropped before the shooter was on it
};

struct GameEnd {
  Winner winner = Winner::kShooter;
  EndReason reason = EndReason::kEightPotted;
  bool LostOn8() const { return reason != EndReason::kEightPotted; }
  friend bool operator==(const GameEnd&, const GameEnd&) = default;
};

// A rule message: two text ids, the second shown after the first one's animation. An empty
// second id shows the first alone.
struct RuleMessage {
  std::string_view first;
  std::string_view second;
  friend bool operator==(const RuleMessage&, const RuleMessage&) = default;
};

// Groups decided by this shot.
struct GroupChoice {
  Side shooter = SIDE_NONE;  // SIDE_SMALL or SIDE_BIG
  Side waiting = SIDE_NONE;  // the other one
  Side local = SIDE_NONE;    // the group the HUD tells this device's player he got
  friend bool operator==(const GroupChoice&, const GroupChoice&) = default;
};

// An own ball that counts for the visit and the potting counters: potted in the called pocket,
// after it, or when no call was required.
struct CountedPot {
  int ball = 0;
  bool untouched = false;  // the cue ball never touched it during the shot
  friend bool operator==(const CountedPot&, const CountedPot&) = default;
};

struct Verdict {
  Foul foul = Foul::kNone;
  bool cue_ball_potted = false;  // the cue ball goes back to its start spot
  bool turn_passes = false;
  bool ball_in_hand = false;  // for the incoming player; only when the turn passes after a foul
  std::optional<GameEnd> game_over;
  bool ends_break = false;  // the break is over: the normal bounce comes back
  std::optional<GroupChoice> groups_chosen;

  // The groups once the shot is judged: with the groups chosen and a cleared group moved onto the
  // 8. At most one player moves per shot, the one who plays next first.
  Side shooter_side = SIDE_NONE;
  Side waiting_side = SIDE_NONE;
  // Balls of each player's group out of play: 0 on an open table, 7 once on the 8.
  int shooter_score = 0;
  int waiting_score = 0;
  bool solids_cleared = false;
  bool stripes_cleared = false;

  // The message left on screen once the shot is judged; absent when none is shown.
  std::optional<RuleMessage> message;

  // For the counters: the own balls that count, in the order they dropped.
  std::vector<CountedPot> counted_pots;
  bool on_break = false;            // the shot was played while the break was not over
  bool shooter_is_player1 = false;  // as in the table state

  bool IsFoul() const { return foul != Foul::kNone; }
};

// Both sides of a network match judge every shot for themselves, so this depends on nothing but
// its arguments. The end of a match reads the visit's count of pots, so a match manager counts the
// shot (shot_bookkeeping.h) before it ends the match.
Verdict Judge(const ShotRecord& shot, const TableState& table);

// The message that announces a break by `shooter`, or nothing in the modes that show none.
std::optional<RuleMessage> BreakMessage(PlayerType shooter, MatchMode mode);

}  // namespace game
