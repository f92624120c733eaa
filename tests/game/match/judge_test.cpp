// The 8-ball judge, one table of shots and their verdicts, and the counters a shot advances.

#include "game/scripts/match/judge.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "game/scripts/match/shot_bookkeeping.h"
#include "support/started_game.h"

namespace game {

// Readable failures.
void PrintTo(const RuleMessage& m, std::ostream* os) {
  *os << m.first << " / " << m.second;
}
// gtest finds a printer through the namespace of the argument's type, so these stand in game
// itself; within the unnamed namespace below they would not be found. The enumerators print as
// their numbers.
void PrintTo(const GameEnd& end, std::ostream* os) {
  *os << "winner " << static_cast<int>(end.winner) << " reason " << static_cast<int>(end.reason);
}
void PrintTo(const GroupChoice& g, std::ostream* os) {
  *os << "shooter " << g.shooter << " waiting " << g.waiting << " local " << g.local;
}

namespace {

// A duel against the AI after the break, the local player shooting.
TableState Duel(Side shooter, Side waiting, int turn = 9) {
  // The default turn 9 lies well past the opening. The turn matters to the cases on the break,
  // where turn 1 leaves the groups open and turn 2 lets them be decided.
  TableState table;
  table.mode = MODE_PK;
  table.breaking = false;
  table.turn = turn;
  table.shooter = {shooter, TYPE_LOCAL};
  table.waiting = {waiting, TYPE_ROBOT};
  return table;
}
TableState Opening(int turn = 1) {
  TableState table = Duel(SIDE_NONE, SIDE_NONE, turn);
  table.breaking = true;
  return table;
}
TableState Open() {
  return Duel(SIDE_NONE, SIDE_NONE, 3);
}
TableState Solids(BallSet out = {}) {
  // The set out is what left play before the shot under test. The shot's own balls are not in it;
  // the judge adds them, so Solids({1, 2, 3, 4, 5, 6}) with a potted 7 clears the solids.
  TableState table = Duel(SIDE_SMALL, SIDE_BIG);
  table.out_of_play = out;
  return table;
}
TableState OnEight(CallMode call = CALL_NONE, int pocket = 0) {
  // The seven solids are out, as they must be for a shooter on the 8. Pocket 0 means that none was
  // called, which loses under CALL_8 and is no matter under CALL_NONE.
  TableState table = Duel(SIDE_EIGHT, SIDE_BIG);
  table.out_of_play = {1, 2, 3, 4, 5, 6, 7};
  table.call_mode = call;
  table.called_pocket = pocket;
  return table;
}
TableState Called(CallMode call, int pocket, TableState table) {
  // The table comes in by value and goes out changed, as in the two helpers below, so they nest:
  // RobotShoots(Called(CALL_ALL, 4, Duel(SIDE_BIG, SIDE_SMALL))).
  table.call_mode = call;
  table.called_pocket = pocket;
  return table;
}
TableState RobotShoots(TableState table) {
  // The types change places and the sides do not: the shooter keeps his group and becomes the AI,
  // while the local player waits. RobotShoots(OnEight()) is thus the AI on the 8.
  std::swap(table.shooter.type, table.waiting.type);
  table.shooter_is_player1 = false;
  return table;
}
TableState InMode(MatchMode mode, TableState table) {
  table.mode = mode;
  if (mode != MODE_PK) table.waiting.type = TYPE_LOCAL;
  return table;
}

constexpr GameEnd kWin{Winner::kShooter, EndReason::kEightPotted};
// A shot is judged from the shooter's side, so his loss is written as a win of the waiting player.
constexpr GameEnd Lose(EndReason reason) {
  return {Winner::kWaiting, reason};
}

// The first text says what happened, the second what follows, and an empty second means there is
// none. These are worded for a local shooter with the AI waiting.
constexpr RuleMessage kHimTurn{"rule_him_turn", ""};
constexpr RuleMessage kWhiteIn{"rule_white_in", "rule_he_move"};
constexpr RuleMessage kOffEdge{"rule_off_edge", "rule_he_move"};
constexpr RuleMessage kOffTable{"rule_off_table", "rule_he_move"};
constexpr RuleMessage kMissSolid{"rule_you_miss_solid", "rule_he_move"};

// The third member is the local player's group, which is the shooter's here. When the AI shoots it
// is the waiting one's: stripes for the AI give SIDE_BIG, SIDE_SMALL, SIDE_SMALL.
constexpr GroupChoice kSolidsToShooter{SIDE_SMALL, SIDE_BIG, SIDE_SMALL};

// The defaults describe a legal shot that keeps the turn, so a bare {} in the table is a full
// expectation. An absent end, message or groups demands that the verdict has none; it does not
// mean unchecked. Absent sides fall back on other values instead.
struct Expect {
  Foul foul = Foul::kNone;
  bool passes = false;
  std::optional<GameEnd> end{};
  std::optional<RuleMessage> message{};
  std::optional<GroupChoice> groups{};
  // The shooter's and the waiting player's groups once judged; absent: as chosen, else as before.
  std::optional<std::pair<Side, Side>> sides{};
  bool ends_break = false;
  bool respot = false;
};

// Named members in an initializer have to stand in the order of their declaration, so a case gives
// first_contact before cushions and cushions before left_play. A new member in the middle of
// ShotRecord or Expect has to be named at that place.
struct Case {
  const char* name;
  TableState table{};
  ShotRecord shot{};
  Expect expect{};
};

// Off the table.
LeftPlay Off(int ball) {
  // No pocket took the ball, so the pocket is 0, and the third member marks the fall.
  return {ball, 0, true};
}

// Where a shot breaks several rules, the first in order names the foul. A scratch without a
// contact is kNoContact, and one with a contact but no cushion is kNoCushion; kCueBallPotted is
// left for a shot that passed both. The order within left_play counts on an open table: {0, 2}
// before {3, 1} and {4, 5} gives the shooter the solids, while {3, 1} before {0, 2} decides
// nothing. A pot of an own ball makes up for a missing cushion, a pot of the opponent's does not.
const Case kCases[] = {
    // Fouls, in the order the rules look at them.
    {"time up",
     Solids(),
     {.time_up = true},
     {.foul = Foul::kTimeUp, .passes = true, .message = {{"rule_time_up", "rule_he_move"}}}},
    {"time up on the break leaves the break",
     Opening(),
     {.time_up = true},
     {.foul = Foul::kTimeUp, .passes = true, .message = {{"rule_time_up", "rule_he_move"}}}},
    {"no contact on solids",
     Solids(),
     {.cushions = {0}},
     {.foul = Foul::kNoContact, .passes = true, .message = kMissSolid}},
    {"no contact by the AI on stripes",
     RobotShoots(Duel(SIDE_BIG, SIDE_SMALL)),
     {.cushions = {0}},
     {.foul = Foul::kNoContact,
      .passes = true,
      .message = {{"rule_he_miss_stripe", "rule_you_move"}}}},
    {"no contact on the 8",
     OnEight(),
     {},
     {.foul = Foul::kNoContact, .passes = true, .message = {{"rule_you_miss_8", "rule_he_move"}}}},
    {"no contact by the AI on an open table",
     RobotShoots(Open()),
     {},
     {.foul = Foul::kNoContact, .passes = true, .message = {{"rule_he_miss", "rule_you_move"}}}},
    {"a break that misses every ball stays a break",
     Opening(),
     {.cushions = {0}},
     {.foul = Foul::kNoContact, .passes = true, .message = {{"rule_you_miss", "rule_he_move"}}}},
    {"scratch without a contact is a miss",
     Solids(),
     {.cushions = {0}, .left_play = {{0, 2}}},
     {.foul = Foul::kNoContact, .passes = true, .message = kMissSolid, .respot = true}},
    {"object ball off the table",
     Solids(),
     {.first_contact = {3}, .cushions = {3, 9}, .left_play = {Off(9)}},
     {.foul = Foul::kBallOffTable, .passes = true, .message = kOffTable}},
    {"a ball off the table outweighs an own pot",
     Solids(),
     {.first_contact = {3}, .cushions = {3}, .left_play = {{3, 1}, Off(5)}},
     {.foul = Foul::kBallOffTable, .passes = true, .message = kOffTable}},
    {"cue ball off the table",
     Solids(),
     {.first_contact = {3}, .cushions = {3}, .left_play = {Off(0)}},
     {.foul = Foul::kBallOffTable, .passes = true, .message = kOffTable, .respot = true}},
    {"wrong first contact",
     Solids(),
     {.first_contact = {9}, .cushions = {9}},
     {.foul = Foul::kWrongFirstContact, .passes = true, .message = kMissSolid}},
    {"wrong first contact that pots an own ball",
     Solids(),
     {.first_contact = {9}, .cushions = {9}, .left_play = {{3, 1}}},
     {.foul = Foul::kWrongFirstContact, .passes = true, .message = kMissSolid}},
    {"the 8 alone first on an open table",
     Open(),
     {.first_contact = {8}, .cushions = {8}},
     {.foul = Foul::kWrongFirstContact,
      .passes = true,
      .message = {{"rule_you_miss", "rule_he_move"}}}},
    {"an own ball and the 8 at one instant are legal",
     Solids(),
     {.first_contact = {8, 3}, .cushions = {8}},
     {.passes = true, .message = kHimTurn}},
    {"nothing potted and no cushion",
     Solids(),
     {.first_contact = {3}},
     {.foul = Foul::kNoCushion, .passes = true, .message = kOffEdge}},
    {"only the opponent's ball potted, no cushion",
     Solids(),
     {.first_contact = {3}, .left_play = {{9, 4}}},
     {.foul = Foul::kNoCushion, .passes = true, .message = kOffEdge}},
    {"cue ball potted with an own ball",
     Solids(),
     {.first_contact = {3}, .cushions = {3}, .left_play = {{3, 1}, {0, 2}}},
     {.foul = Foul::kCueBallPotted, .passes = true, .message = kWhiteIn, .respot = true}},
    {"cue ball potted alone without a cushion",
     Solids(),
     {.first_contact = {3}, .left_play = {{0, 2}}},
     {.foul = Foul::kNoCushion, .passes = true, .message = kOffEdge, .respot = true}},
    {"a reported foul gives ball in hand and no turn message",
     Solids(),
     {.first_contact = {3}, .cushions = {3}, .foul_reported = true},
     {.foul = Foul::kReported, .passes = true}},

    // Turn passed cleanly, or kept.
    {"legal contact and a cushion pass the turn",
     Solids(),
     {.first_contact = {3}, .cushions = {3}},
     {.passes = true, .message = kHimTurn}},
    {"the AI's clean miss gives the player his turn",
     RobotShoots(Duel(SIDE_BIG, SIDE_SMALL)),
     {.first_contact = {9}, .cushions = {9}},
     {.passes = true, .message = {{"rule_you_turn", ""}}}},
    {"only the opponent's ball potted after a cushion",
     Solids(),
     {.first_contact = {3}, .cushions = {3}, .left_play = {{9, 4}}},
     {.passes = true, .message = kHimTurn}},
    {"an own ball keeps the turn without a cushion",
     Solids(),
     {.first_contact = {3}, .left_play = {{3, 1}}},
     {}},
    {"an own ball with the opponent's keeps the turn",
     Solids(),
     {.first_contact = {3}, .cushions = {3}, .left_play = {{9, 2}, {3, 1}}},
     {}},
    {"a reported foul is void when the turn is kept",
     Solids(),
     {.first_contact = {3}, .left_play = {{3, 1}}, .foul_reported = true},
     {}},

    // Groups on an open table.
    {"solids decide the groups",
     Open(),
     {.first_contact = {3}, .left_play = {{3, 1}, {5, 2}}},
     {.groups = kSolidsToShooter}},
    {"the AI's stripes decide the groups",
     RobotShoots(Open()),
     {.first_contact = {12}, .left_play = {{12, 6}}},
     {.groups = {{SIDE_BIG, SIDE_SMALL, SIDE_SMALL}}}},
    {"a mixed pot keeps the turn and the table open",
     Open(),
     {.first_contact = {3}, .left_play = {{3, 1}, {12, 2}}},
     {}},
    {"cue ball first then one group decides on a foul",
     Open(),
     {.first_contact = {3}, .cushions = {3}, .left_play = {{0, 2}, {3, 1}, {4, 5}}},
     {.foul = Foul::kCueBallPotted,
      .passes = true,
      .message = kWhiteIn,
      .groups = kSolidsToShooter,
      .respot = true}},
    {"a group then the cue ball is mixed",
     Open(),
     {.first_contact = {3}, .cushions = {3}, .left_play = {{3, 1}, {0, 2}}},
     {.foul = Foul::kCueBallPotted, .passes = true, .message = kWhiteIn, .respot = true}},

    // The break.
    {"the opening shot never decides the groups",
     Opening(),
     {.first_contact = {1}, .cushions = {1, 5}, .left_play = {{5, 3}}},
     {.ends_break = true}},
    {"a break played again on turn 2 decides them",
     Opening(2),
     {.first_contact = {1}, .cushions = {1, 5}, .left_play = {{5, 3}}},
     {.groups = kSolidsToShooter, .ends_break = true}},
    {"a break without a cushion stays a break",
     Opening(),
     {.first_contact = {1}},
     {.foul = Foul::kNoCushion, .passes = true, .message = kOffEdge}},
    {"a break that reaches a cushion ends",
     Opening(),
     {.first_contact = {1}, .cushions = {1, 6}},
     {.passes = true, .message = kHimTurn, .ends_break = true}},
    {"a foul break that reached a cushion ends as well",
     Opening(),
     {.first_contact = {8}, .cushions = {8}},
     {.foul = Foul::kWrongFirstContact,
      .passes = true,
      .message = {{"rule_you_miss", "rule_he_move"}},
      .ends_break = true}},

    // Called pockets.
    {"an own ball in the called pocket keeps the turn",
     Called(CALL_ALL, 4, Solids()),
     {.first_contact = {3}, .left_play = {{3, 4}}},
     {}},
    {"an own ball in another pocket passes the turn",
     Called(CALL_ALL, 4, Solids()),
     {.first_contact = {3}, .left_play = {{3, 1}}},
     {.passes = true, .message = {{"rule_miss_pocket", "rule_him_call"}}}},
    {"the AI misses its called pocket",
     RobotShoots(Called(CALL_ALL, 4, Duel(SIDE_BIG, SIDE_SMALL))),
     {.first_contact = {9}, .left_play = {{9, 1}}},
     {.passes = true, .message = {{"rule_miss_pocket", "rule_you_call"}}}},
    {"no pocket called is no called pocket",
     Called(CALL_ALL, 0, Solids()),
     {.first_contact = {3}, .left_play = {{3, 4}}},
     {.passes = true, .message = {{"rule_miss_pocket", "rule_him_call"}}}},
    {"an open table needs no call",
     Called(CALL_ALL, 0, Open()),
     {.first_contact = {3}, .left_play = {{3, 4}}},
     {.groups = kSolidsToShooter}},
    {"a clean miss tells the next player to call",
     Called(CALL_ALL, 4, Solids()),
     {.first_contact = {3}, .cushions = {3}},
     {.passes = true, .message = {{"rule_him_call", ""}}}},
    {"calling only the 8 leaves group balls free",
     Called(CALL_8, 0, Solids()),
     {.first_contact = {3}, .left_play = {{3, 1}}},
     {}},

    // The end of the match.
    {"the 8 in any pocket wins without a call",
     OnEight(),
     {.first_contact = {8}, .left_play = {{8, 2}}},
     {.end = kWin}},
    {"the 8 in the called pocket wins",
     OnEight(CALL_8, 2),
     {.first_contact = {8}, .left_play = {{8, 2}}},
     {.end = kWin}},
    {"the 8 in another pocket than called loses",
     OnEight(CALL_8, 2),
     {.first_contact = {8}, .left_play = {{8, 5}}},
     {.end = Lose(EndReason::kEightInWrongPocket)}},
    {"the 8 in another pocket loses when every shot is called",
     OnEight(CALL_ALL, 2),
     {.first_contact = {8}, .cushions = {8}, .left_play = {{8, 5}}},
     {.end = Lose(EndReason::kEightInWrongPocket)}},
    {"the 8 with no pocket called loses",
     OnEight(CALL_8, 0),
     {.first_contact = {8}, .left_play = {{8, 2}}},
     {.end = Lose(EndReason::kEightInWrongPocket)}},
    {"the AI wins with the 8 in its pocket",
     RobotShoots(OnEight(CALL_8, 3)),
     {.first_contact = {8}, .left_play = {{8, 3}}},
     {.end = kWin}},
    {"the 8 with the cue ball loses even on the 8",
     OnEight(),
     {.first_contact = {8}, .cushions = {8}, .left_play = {{8, 2}, {0, 5}}},
     {.foul = Foul::kCueBallPotted,
      .passes = true,
      .end = Lose(EndReason::kEightWithCueBall),
      .message = kWhiteIn,
      .respot = true}},
    {"the 8 after a wrong first contact loses",
     OnEight(),
     {.first_contact = {9}, .left_play = {{8, 2}}},
     {.end = Lose(EndReason::kEightAfterWrongContact)}},
    {"the 8 before being on it loses",
     Solids(),
     {.first_contact = {3}, .left_play = {{8, 1}}},
     {.end = Lose(EndReason::kEightTooEarly)}},
    {"the 8 with the last solid loses, though the groups still move on",
     Solids({1, 2, 3, 4, 5, 6}),
     {.first_contact = {7}, .left_play = {{7, 1}, {8, 2}}},
     {.end = Lose(EndReason::kEightTooEarly), .sides = {{SIDE_EIGHT, SIDE_BIG}}}},
    {"the 8 on the break loses",
     Opening(),
     {.first_contact = {1}, .cushions = {1}, .left_play = {{8, 3}}},
     {.end = Lose(EndReason::kEightTooEarly), .ends_break = true}},
    {"the 8 off the table loses even on the 8",
     OnEight(),
     {.first_contact = {8}, .cushions = {8}, .left_play = {Off(8)}},
     {.end = Lose(EndReason::kEightOffTable)}},
    {"the 8 off the table on the break loses",
     Opening(),
     {.first_contact = {1}, .cushions = {1}, .left_play = {{4, 2}, Off(8)}},
     {.end = Lose(EndReason::kEightOffTable), .ends_break = true}},

    // Onto the 8.
    {"the last own ball puts the shooter on the 8",
     Solids({1, 2, 3, 4, 5, 6}),
     {.first_contact = {7}, .left_play = {{7, 3}}},
     {.sides = {{SIDE_EIGHT, SIDE_BIG}}}},
    {"the opponent's last ball puts him on the 8 and he must call",
     Called(CALL_8, 0, Solids({9, 10, 11, 12, 13, 14})),
     {.first_contact = {3}, .cushions = {3}, .left_play = {{15, 2}}},
     {.passes = true, .message = {{"rule_him_call", ""}}, .sides = {{SIDE_SMALL, SIDE_EIGHT}}}},
    {"both groups cleared: the shooter who plays on moves first",
     Solids({1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}),
     {.first_contact = {7}, .left_play = {{7, 1}, {15, 2}}},
     {.sides = {{SIDE_EIGHT, SIDE_BIG}}}},
    {"both groups cleared: the incoming player moves first",
     Solids({1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}),
     {.first_contact = {7}, .cushions = {7}, .left_play = {{7, 1}, {15, 2}, {0, 3}}},
     {.foul = Foul::kCueBallPotted,
      .passes = true,
      .message = kWhiteIn,
      .sides = {{SIDE_SMALL, SIDE_EIGHT}},
      .respot = true}},

    // Messages by mode.
    {"the tutorial shows no white-in message",
     InMode(MODE_TUTORIAL, Solids()),
     {.first_contact = {3}, .cushions = {3}, .left_play = {{0, 2}}},
     {.foul = Foul::kCueBallPotted, .passes = true, .respot = true}},
    {"the tutorial shows a ball off the table",
     InMode(MODE_TUTORIAL, Solids()),
     {.first_contact = {3}, .cushions = {3}, .left_play = {Off(0)}},
     {.foul = Foul::kBallOffTable, .passes = true, .message = kOffTable, .respot = true}},
    {"the lessons show no turn message",
     InMode(MODE_TRAINING, Solids()),
     {.first_contact = {3}, .cushions = {3}},
     {.passes = true}},
    {"on one device the next player is addressed",
     InMode(MODE_LOCAL, Solids()),
     {.first_contact = {3}, .cushions = {3}},
     {.passes = true, .message = {{"rule_you_turn", ""}}}},
};

TEST(Judge, EveryShotGetsItsVerdict) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Verdict v = Judge(c.shot, c.table);
    const Expect& e = c.expect;
    EXPECT_EQ(v.foul, e.foul);
    EXPECT_EQ(v.turn_passes, e.passes);
    // Ball in hand is not in Expect, as it follows from two members that are: the turn passes and
    // there is a foul. A clean miss passes the turn without it, and a game lost by the 8 after a
    // wrong first contact is expected with neither.
    EXPECT_EQ(v.ball_in_hand, e.passes && e.foul != Foul::kNone);
    EXPECT_EQ(v.game_over, e.end);
    EXPECT_EQ(v.message, e.message);
    EXPECT_EQ(v.groups_chosen, e.groups);
    // Three sources in rising order of weight: the sides before the shot, the groups chosen by it,
    // then sides if the case gives them. Solids chosen on an open table turn NONE, NONE into
    // SMALL, BIG; the last solid potted turns SMALL, BIG into EIGHT, BIG, which has to be written
    // out in the case.
    std::pair<Side, Side> sides{c.table.shooter.side, c.table.waiting.side};
    if (e.groups) sides = {e.groups->shooter, e.groups->waiting};
    EXPECT_EQ(std::make_pair(v.shooter_side, v.waiting_side), e.sides.value_or(sides));
    // A foul does not by itself keep the break going: with the 8 hit first and sent to a cushion
    // it ends, with no contact or no cushion it stays.
    EXPECT_EQ(v.ends_break, e.ends_break);
    // cue_ball_potted covers more than a pot: a cue ball off the table sets it as well, and so
    // does a scratch whose foul is named otherwise, such as kNoContact. Code that places the cue
    // ball again can't go by the foul.
    EXPECT_EQ(v.cue_ball_potted, e.respot);
  }
}

// The second argument is the moment of the contact, and the lowest wins whatever order the calls
// come in. Ball 9 at 3 gives way to ball 3 at 2, the 8 at 2 joins it, and the 12 at 5 enters
// touched_by_cue alone. Ball 99 has the lowest moment, 1, and is still ignored.
TEST(Judge, TheEarliestContactKeepsTheLowestOrderAndItsPeers) {
  ShotRecord shot;
  shot.AddCueContact(9, 3);
  shot.AddCueContact(3, 2);  // earlier: replaces the stripe
  shot.AddCueContact(8, 2);  // same instant: joins
  shot.AddCueContact(12, 5);
  shot.AddCueContact(99, 1);  // not a ball
  EXPECT_EQ(shot.first_contact, (std::vector<int>{3, 8}));
  EXPECT_EQ(shot.first_contact_order, 2);
  EXPECT_EQ(shot.touched_by_cue, (BallSet{3, 8, 9, 12}));
  // Without a cushion the shot would be kNoCushion, since nothing was potted, and the contact
  // would not be what is tested. With it the shot is legal because one of {3, 8} is a solid.
  shot.AddCushion(8);
  EXPECT_FALSE(Judge(shot, Solids()).IsFoul());

  // The 8 is known already from moment 2, but an earlier contact still counts: first_contact
  // shrinks from {3, 8} to {8}, which is no target for solids.
  shot.AddCueContact(8, 1);
  EXPECT_EQ(Judge(shot, Solids()).foul, Foul::kWrongFirstContact);
}

TEST(Judge, AFallIsMarkedOnTheBallThatLeftPlay) {
  ShotRecord shot;
  shot.AddCueContact(3, 1);
  shot.AddLeftPlay(3, 2);
  shot.AddLeftPlay(8, 7);
  // Marks the entry the 8 already has instead of adding a second one, hence the size of 2 below.
  shot.MarkOffTable(8);
  ASSERT_EQ(shot.left_play.size(), 2u);
  EXPECT_FALSE(shot.left_play[0].off_table);
  EXPECT_TRUE(shot.left_play[1].off_table);
  // The shooter is still on solids, so the 8 also left too early; the fall is the reason that is
  // given.
  EXPECT_EQ(Judge(shot, Solids()).game_over, Lose(EndReason::kEightOffTable));

  ShotRecord unrecorded;  // a fall that was never recorded as leaving play still counts
  unrecorded.AddCueContact(3, 1);
  unrecorded.MarkOffTable(5);
  EXPECT_EQ(Judge(unrecorded, Solids()).foul, Foul::kBallOffTable);
}

TEST(Judge, ScoresCountEachGroupsBallsOutOfPlay) {
  ShotRecord shot{.first_contact = {3}, .left_play = {{3, 1}, {10, 2}, Off(11)}};
  // Balls already out and balls that leave by this shot count together, pocketed or off the table.
  // With {1, 2, 9} out, the 3 makes three solids, and the 10 and the fallen 11 make three stripes.
  Verdict v = Judge(shot, Solids({1, 2, 9}));
  EXPECT_EQ(v.shooter_score, 3);
  EXPECT_EQ(v.waiting_score, 3);
  EXPECT_FALSE(v.solids_cleared);

  // A player on the 8 scores 7 by his side alone: this table has no solids out beforehand. The
  // waiting player, on solids, gets 1 for the 3.
  v = Judge(shot, Duel(SIDE_EIGHT, SIDE_SMALL));
  EXPECT_EQ(v.shooter_score, 7);
  EXPECT_EQ(v.waiting_score, 1);

  v = Judge(shot, Open());  // an open table scores nothing
  EXPECT_EQ(v.shooter_score, 0);
  EXPECT_EQ(v.waiting_score, 0);

  // Six solids and all seven stripes are out beforehand, so both flags are set although the shot
  // itself completes just the solids.
  v = Judge({.first_contact = {7}, .left_play = {{7, 1}}},
            Solids({1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_TRUE(v.solids_cleared);
  EXPECT_TRUE(v.stripes_cleared);
  EXPECT_EQ(v.shooter_score, 7);
  EXPECT_EQ(v.waiting_score, 7);
}

TEST(Judge, LegalTargetsAndCallsFollowTheGroups) {
  // 0 is the cue ball and 16 lies past the last ball; neither is a target for any side.
  for (int ball = 0; ball <= 16; ++ball) {
    SCOPED_TRACE(ball);
    const bool solid = ball >= 1 && ball <= 7;
    const bool stripe = ball >= 9 && ball <= 15;
    EXPECT_EQ(CheckSide(SIDE_SMALL, ball), solid);
    EXPECT_EQ(CheckSide(SIDE_BIG, ball), stripe);
    // SIDE_NONE is the open table: both groups may be hit, the 8 not, which is why the 8 alone as
    // first contact is a foul there.
    EXPECT_EQ(CheckSide(SIDE_NONE, ball), solid || stripe);
    EXPECT_EQ(CheckSide(SIDE_EIGHT, ball), ball == 8);
  }
  EXPECT_EQ(GetBallSide(0), SIDE_NONE);
  EXPECT_EQ(GetBallSide(8), SIDE_EIGHT);

  // When the third argument is true, no call is needed here even under CALL_ALL. When it is false,
  // CALL_ALL asks for a call once the shooter has a group, CALL_8 when he is on the 8, and
  // CALL_NONE not even then.
  EXPECT_FALSE(IfCallBalls(SIDE_SMALL, CALL_ALL, true));
  EXPECT_FALSE(IfCallBalls(SIDE_NONE, CALL_ALL, false));
  EXPECT_TRUE(IfCallBalls(SIDE_SMALL, CALL_ALL, false));
  EXPECT_FALSE(IfCallBalls(SIDE_SMALL, CALL_8, false));
  EXPECT_TRUE(IfCallBalls(SIDE_EIGHT, CALL_8, false));
  EXPECT_FALSE(IfCallBalls(SIDE_EIGHT, CALL_NONE, false));
}

TEST(Judge, TheBreakIsAnnouncedOutsideTheLessons) {
  // The wording goes by who breaks: TYPE_ROBOT and TYPE_HUMAN are both addressed as he. The two
  // lesson modes return no message, even for a local player.
  EXPECT_EQ(BreakMessage(TYPE_LOCAL, MODE_PK), (RuleMessage{"rule_you_break", ""}));
  EXPECT_EQ(BreakMessage(TYPE_ROBOT, MODE_LOCAL), (RuleMessage{"rule_he_break", ""}));
  EXPECT_EQ(BreakMessage(TYPE_HUMAN, MODE_WIFI), (RuleMessage{"rule_he_break", ""}));
  EXPECT_FALSE(BreakMessage(TYPE_LOCAL, MODE_TUTORIAL));
  EXPECT_FALSE(BreakMessage(TYPE_LOCAL, MODE_TRAINING));
}

// The steps of a tally by counter name.
std::map<std::string, double> Steps(const ShotTally& tally) {
  std::map<std::string, double> steps;
  // Adds up steps of the same counter, so the tests depend on the total and not on how a tally
  // splits or orders its steps.
  for (const CounterStep& step : tally.steps) steps[std::string(step.name)] += step.amount;
  return steps;
}

// Judges first, because the tally works from the verdict and not from the raw record. The mode
// here is the menu's; the match mode inside the table is a separate value, and a test has to set
// both.
ShotTally Tally(const ShotRecord& shot, const TableState& table, MenuMode mode = G_MODE_PK) {
  return TallyShot(Judge(shot, table), mode);
}

TEST(ShotBookkeeping, EveryOwnBallCountsInADuel) {
  // Ball 5 drops without the cue ball touching it.
  const ShotRecord shot{.first_contact = {3},
                        .touched_by_cue = {3, 4},
                        .left_play = {{3, 1}, {5, 2}, {4, 6}, {12, 3}}};
  // The shooter's own are 3, 5 and 4, so each per-ball counter moves by 3; the 12 is the
  // opponent's. Of the three, 5 alone is missing from touched_by_cue, hence one
  // daily_task_pass_shot. Three in one shot also reach A_MORE_1, A_MORE_2 and daily_task_1_shot_3.
  const ShotTally tally = Tally(shot, Solids());
  EXPECT_EQ(tally.visit_pots, 3);
  EXPECT_EQ(Steps(tally), (std::map<std::string, double>{{"daily_task_30_pot", 3},
                                                         {"balls_potted", 3},
                                                         {"A_POT_1", 3},
                                                         {"A_POT_2", 3},
                                                         {"A_POT_3", 3},
                                                         {"A_POT_4", 3},
                                                         {"daily_task_pass_shot", 1},
                                                         {"daily_task_1_shot_3", 1},
                                                         {"A_MORE_1", 1},
                                                         {"A_MORE_2", 1}}));
}

TEST(ShotBookkeeping, TheCountOfOneShotSetsTheTier) {
  struct Row {
    int pots;
    std::map<std::string, double> expected;
  };
  // The A_MORE counters build up: 2 balls move the first, 3 or 4 the second too, 5 or more the
  // third. daily_task_1_shot_3 goes with 3 and 4 and no longer with 5. The count of 3 is covered
  // by the test above.
  const Row rows[] = {
      {1, {}},
      {2, {{"A_MORE_1", 1}}},
      {4, {{"A_MORE_1", 1}, {"A_MORE_2", 1}, {"daily_task_1_shot_3", 1}}},
      {5, {{"A_MORE_1", 1}, {"A_MORE_2", 1}, {"A_MORE_3", 1}}},
      {7, {{"A_MORE_1", 1}, {"A_MORE_2", 1}, {"A_MORE_3", 1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pots);
    // All seven solids count as touched, which keeps daily_task_pass_shot out of the result; a
    // ball that dropped untouched would add a step that no row lists.
    ShotRecord shot{.first_contact = {1}, .touched_by_cue = {1, 2, 3, 4, 5, 6, 7}};
    for (int ball = 1; ball <= row.pots; ++ball) shot.AddLeftPlay(ball, 1);
    std::map<std::string, double> steps = Steps(Tally(shot, Solids()));
    for (const char* name :
         {"daily_task_30_pot", "balls_potted", "A_POT_1", "A_POT_2", "A_POT_3", "A_POT_4"}) {
      // These six move by one for each ball. They are checked and erased first, so that what is
      // left has to equal the row exactly and a counter too many fails as well. Indexing the map
      // makes a missing counter read as 0.
      EXPECT_EQ(steps[name], row.pots) << name;
      steps.erase(name);
    }
    EXPECT_EQ(steps, row.expected);
  }
}

TEST(ShotBookkeeping, PotsOnTheBreakCountForTheBreakingTask) {
  const ShotRecord shot{.first_contact = {1},
                        .touched_by_cue = {1, 2},
                        .cushions = {1},
                        .left_play = {{2, 1}, {10, 4}}};
  // No groups exist yet, so the solid 2 and the stripe 10 both count as the shooter's own.
  const std::map<std::string, double> steps = Steps(Tally(shot, Opening(), G_MODE_ARENA));
  EXPECT_EQ(steps.at("daily_task_5_breaking"), 2);
  EXPECT_EQ(steps.at("daily_task_30_pot"), 2);
  EXPECT_EQ(Steps(Tally(shot, Open(), G_MODE_ARENA)).count("daily_task_5_breaking"), 0u);
}

TEST(ShotBookkeeping, OnlyTheLocalPlayersShotsInCountedModesAdvanceCounters) {
  const ShotRecord shot{.first_contact = {3}, .touched_by_cue = {3}, .left_play = {{3, 1}}};
  EXPECT_FALSE(Tally(shot, Solids(), G_MODE_WIFI).steps.empty());
  EXPECT_FALSE(Tally(shot, Solids(), G_MODE_ARENA).steps.empty());

  // Both the table and the menu mode are set to local play here. No lasting counter moves in it,
  // whoever of the two shoots on the device.
  const ShotTally local = Tally(shot, InMode(MODE_LOCAL, Solids()), G_MODE_LOCAL);
  EXPECT_EQ(local.visit_pots, 1);  // the visit still counts
  EXPECT_TRUE(local.steps.empty());

  // The AI's pot is dropped altogether, from the visit as well as from the counters, though
  // G_MODE_PK is a counted mode.
  const ShotTally robot = Tally(shot, RobotShoots(Solids()), G_MODE_PK);
  EXPECT_EQ(robot.visit_pots, 0);
  EXPECT_TRUE(robot.steps.empty());
}

TEST(ShotBookkeeping, ACalledPocketCountsFromTheBallThatDropsInIt) {
  const ShotRecord shot{
      .first_contact = {3}, .touched_by_cue = {3, 5, 6}, .left_play = {{3, 1}, {5, 4}, {6, 2}}};
  const Verdict v = Judge(shot, Called(CALL_ALL, 4, Solids()));
  EXPECT_FALSE(v.turn_passes);
  // Counting starts with the 5, which drops in pocket 4, the called one. The 3 fell before it in
  // pocket 1 and is left out; the 6 falls later and counts, although pocket 2 was not called. So
  // left_play has to keep the order in which the balls fell.
  EXPECT_EQ(v.counted_pots, (std::vector<CountedPot>{{5, false}, {6, false}}));
  EXPECT_EQ(TallyShot(v, G_MODE_PK).visit_pots, 2);

  // Missing the called pocket counts nothing.
  EXPECT_EQ(Tally({.first_contact = {3}, .left_play = {{3, 1}}}, Called(CALL_ALL, 4, Solids()))
                .visit_pots,
            0);
}

TEST(ShotBookkeeping, TheWinningEightAddsOneToTheVisitOnly) {
  const ShotRecord shot{.first_contact = {8}, .touched_by_cue = {8}, .left_play = {{8, 2}}};
  // The 8 belongs to neither group, so no pot counter moves even for the win. The visit gains it
  // when the local shooter wins with it: the AI's win and the 8 potted too early both give 0.
  const ShotTally won = Tally(shot, OnEight());
  EXPECT_EQ(won.visit_pots, 1);
  EXPECT_TRUE(won.steps.empty());
  EXPECT_EQ(Tally(shot, RobotShoots(OnEight())).visit_pots, 0);
  EXPECT_EQ(Tally(shot, Solids()).visit_pots, 0);  // lost on the 8
}

TEST(ShotBookkeeping, AnOwnBallCountsEvenWhenTheCueBallFollows) {
  // The 3 drops after a legal contact and before the scratch, so the foul takes the turn but not
  // the pot.
  const ShotRecord shot{.first_contact = {3}, .cushions = {3}, .left_play = {{3, 1}, {0, 2}}};
  const ShotTally tally = Tally(shot, Solids());
  EXPECT_EQ(tally.visit_pots, 1);
  EXPECT_EQ(Steps(tally).at("A_POT_1"), 1);
}

using ShotBookkeepingRecord = test::StartedGame;

TEST_F(ShotBookkeepingRecord, TheTallyReachesThePlayerRecord) {
  const ShotRecord shot{
      .first_contact = {3}, .touched_by_cue = {3}, .left_play = {{3, 1}, {4, 2}, {5, 3}}};
  // Read beforehand since the record may not begin at 0. The daily and achievement counters below
  // are compared outright, so they rely on a started game having them at 0.
  const double potted = record().data.userinfo.balls_potted;
  ApplyTally(Tally(shot, Solids()), record());
  EXPECT_EQ(record().data.userinfo.balls_potted, potted + 3);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_30_pot"), 3);
  // 4 and 5 are missing from touched_by_cue, so two of the three pots count here.
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_pass_shot"), 2);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_1_shot_3"), 1);
  EXPECT_EQ(record().GetAchv("A_POT_1").step, 3);
  EXPECT_EQ(record().GetAchv("A_MORE_2").step, 1);
  EXPECT_EQ(record().GetAchv("A_MORE_3").step, 0);
}

}  // namespace
}  // namespace game
