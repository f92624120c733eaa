/*
 * Judges a finished shot in a single pass that fills a verdict from the shot record and the table
 * state. The cue ball is looked at first, then an ordered chain of rules decides between a win, a
 * foul, a passed turn and a continued visit. Later steps build on earlier ones: the move onto the
 * 8 needs to know who plays next, and the scores and the turn message need the groups after that
 * move. The inputs are only read, so equal inputs give equal verdicts.
 */
#include "game/scripts/match/judge.h"

#include <algorithm>
#include <initializer_list>

namespace game {

Side GetBallSide(int ball) {
  if (ball >= 1 && ball <= 7) return SIDE_SMALL;
  if (ball == kEightBall) return SIDE_EIGHT;
  if (ball >= 9 && ball <= kLastBall) return SIDE_BIG;
  return SIDE_NONE;
}

bool CheckSide(Side group, int ball) {
  const Side side = GetBallSide(ball);
  // Without this exit the cue ball would pass as a target on an open table, because SIDE_NONE also
  // differs from SIDE_EIGHT.
  if (side == SIDE_NONE) return false;
  if (group == SIDE_NONE) return side != SIDE_EIGHT;
  return side == group;
}

bool IfCallBalls(Side group, CallMode call_mode, bool breaking) {
  // While the break lasts or the table is open no call is needed, even under CALL_ALL.
  if (breaking || group == SIDE_NONE) return false;
  if (call_mode == CALL_ALL) return true;
  return call_mode == CALL_8 && group == SIDE_EIGHT;
}

namespace {

// Text ids of the second line: who takes ball in hand, or who calls next.
std::string_view Move(bool local) {
  return local ? "rule_he_move" : "rule_you_move";
}

std::string_view MissText(Side group, bool local) {
  switch (group) {
    case SIDE_SMALL:
      return local ? "rule_you_miss_solid" : "rule_he_miss_solid";
    case SIDE_BIG:
      return local ? "rule_you_miss_stripe" : "rule_he_miss_stripe";
    case SIDE_EIGHT:
      return local ? "rule_you_miss_8" : "rule_he_miss_8";
    case SIDE_NONE:
      break;
  }
  return local ? "rule_you_miss" : "rule_he_miss";
}

// One judging pass: the shot, the match, and the verdict as it grows.
class Pass {
 public:
  Pass(const ShotRecord& shot, const TableState& table) : shot_(shot), table_(table) {}

  Verdict Run() {
    v_.on_break = table_.breaking;
    v_.shooter_is_player1 = table_.shooter_is_player1;
    v_.shooter_side = table_.shooter.side;
    v_.waiting_side = table_.waiting.side;
    CueBall();
    Decide();
    EndBreak();
    // A reported foul counts only if the turn passes anyway: it never takes the turn from a
    // shooter who keeps it, and never replaces a foul found by the rules. It has to be set before
    // ball in hand is worked out from it.
    if (v_.turn_passes && !v_.IsFoul() && shot_.foul_reported) v_.foul = Foul::kReported;
    v_.ball_in_hand = v_.turn_passes && v_.IsFoul();
    MoveOntoEight();
    Scores();
    TurnMessage();
    return v_;
  }

 private:
  bool ShooterIsLocal() const { return table_.shooter.type == TYPE_LOCAL; }
  bool Legal(int ball) const { return CheckSide(table_.shooter.side, ball); }
  bool CallRequired() const {
    return IfCallBalls(table_.shooter.side, table_.call_mode, table_.breaking);
  }
  bool InCalledPocket(const LeftPlay& entry) const {
    // A called pocket of 0 means none was called, so no entry can match it.
    return Legal(entry.ball) && table_.called_pocket != 0 && entry.pocket == table_.called_pocket;
  }
  bool Potted(int ball) const {
    return std::any_of(shot_.left_play.begin(), shot_.left_play.end(),
                       [ball](const LeftPlay& entry) { return entry.ball == ball; });
  }
  bool OffTable(bool eight) const {
    // With `eight` true this looks for the 8 alone, otherwise for any other ball, the cue ball
    // included.
    return std::any_of(shot_.left_play.begin(), shot_.left_play.end(), [eight](const LeftPlay& e) {
      return e.off_table && (e.ball == kEightBall) == eight;
    });
  }
  bool HadContact() const { return !shot_.first_contact.empty(); }
  bool WrongContact() const {
    // One legal ball among simultaneous first contacts is enough. A shot without contact is not a
    // wrong contact; Decide handles it separately.
    return HadContact() && std::none_of(shot_.first_contact.begin(), shot_.first_contact.end(),
                                        [this](int ball) { return Legal(ball); });
  }

  // A message replaces the one before it at once; the modes named in `hidden_in` show none.
  void Show(RuleMessage message, std::initializer_list<MatchMode> hidden_in = {}) {
    // A hidden message leaves the earlier one in place rather than clearing it.
    if (std::find(hidden_in.begin(), hidden_in.end(), table_.mode) != hidden_in.end()) return;
    v_.message = message;
  }
  void ShowFoul(std::string_view text, std::initializer_list<MatchMode> hidden_in = {}) {
    Show({text, Move(ShooterIsLocal())}, hidden_in);
  }
  // The rule that decides the shot names the foul, over a cue ball that dropped as well.
  void FoulAndPass(Foul foul) {
    v_.foul = foul;
    v_.turn_passes = true;
  }
  void Win(Winner winner, EndReason reason) { v_.game_over = GameEnd{winner, reason}; }

  void CueBall() {
    if (!Potted(kCueBall)) return;
    ShowFoul("rule_white_in", {MODE_TUTORIAL});
    v_.cue_ball_potted = true;
    FoulAndPass(Foul::kCueBallPotted);
  }

  void Decide() {
    // The order of these tests is the priority of the rules. A ball off the table is in left_play
    // too, so this test must precede Potted(kEightBall), or the 8 would be judged as a normal pot.
    // Both come before the time limit, so an 8 that left play ends the match even when time ran
    // out.
    if (OffTable(true)) return Win(Winner::kWaiting, EndReason::kEightOffTable);
    if (Potted(kEightBall)) return Eight();
    if (shot_.time_up) {
      FoulAndPass(Foul::kTimeUp);
      return ShowFoul("rule_time_up", {MODE_TUTORIAL});
    }
    if (!HadContact()) {
      FoulAndPass(Foul::kNoContact);
      return ShowFoul(MissText(table_.shooter.side, ShooterIsLocal()), {MODE_TUTORIAL});
    }
    if (OffTable(false)) {
      FoulAndPass(Foul::kBallOffTable);
      return ShowFoul("rule_off_table");
    }
    if (WrongContact()) {
      FoulAndPass(Foul::kWrongFirstContact);
      return ShowFoul(MissText(table_.shooter.side, ShooterIsLocal()), {MODE_TUTORIAL});
    }
    // A dropped cue ball is an entry in left_play as well, so that shot goes on to PottingStep.
    if (shot_.left_play.empty()) {
      if (shot_.cushions.Empty()) NoCushion();
      v_.turn_passes = true;
      return;
    }
    PottingStep();
  }

  void Eight() {
    if (Potted(kCueBall)) return Win(Winner::kWaiting, EndReason::kEightWithCueBall);
    if (WrongContact()) return Win(Winner::kWaiting, EndReason::kEightAfterWrongContact);
    // On an open table the 8 is not a legal target, so potting it then, the break included, loses
    // here.
    if (!Legal(kEightBall)) return Win(Winner::kWaiting, EndReason::kEightTooEarly);
    const bool in_called = std::any_of(
        shot_.left_play.begin(), shot_.left_play.end(),
        [this](const LeftPlay& e) { return e.ball == kEightBall && InCalledPocket(e); });
    if (CallRequired() && !in_called) {
      return Win(Winner::kWaiting, EndReason::kEightInWrongPocket);
    }
    Win(Winner::kShooter, EndReason::kEightPotted);
  }

  void NoCushion() {
    FoulAndPass(Foul::kNoCushion);
    ShowFoul("rule_off_edge", {MODE_TUTORIAL});
  }

  void PottingStep() {
    bool own = false;
    // Once true, this stays true for the rest of the loop, so own balls count from the first one
    // in the called pocket onward. If pocket 3 is called and solids drop as 2 in pocket 5, 4 in
    // pocket 3, 6 in pocket 1, then 4 and 6 count and 2 does not.
    bool called = !CallRequired();
    for (const LeftPlay& entry : shot_.left_play) {
      if (!Legal(entry.ball)) continue;
      own = true;
      called = called || InCalledPocket(entry);
      if (called) v_.counted_pots.push_back({entry.ball, !Touched(entry.ball)});
    }
    if (!own) {
      if (shot_.cushions.Empty()) NoCushion();
      v_.turn_passes = true;
    } else if (!called) {
      // An own ball dropped but none in the called pocket: the turn passes without a foul, so
      // there is no ball in hand.
      v_.turn_passes = true;
      Show({"rule_miss_pocket", ShooterIsLocal() ? "rule_him_call" : "rule_you_call"});
    }
    if (called) ChooseGroups();
  }

  bool Touched(int ball) const {
    return shot_.touched_by_cue.Has(ball) ||
           std::find(shot_.first_contact.begin(), shot_.first_contact.end(), ball) !=
               shot_.first_contact.end();
  }

  // The first group seen in the order the balls dropped, unless another group (the cue ball's
  // included) follows it.
  void ChooseGroups() {
    // Groups stay open during the first turn, and are never chosen again once the shooter has one.
    if (table_.turn <= 1 || table_.shooter.side != SIDE_NONE) return;
    Side taken = SIDE_NONE;
    for (const LeftPlay& entry : shot_.left_play) {
      const Side side = GetBallSide(entry.ball);
      // Drops of 3 then 5 give solids, and 3 then 10 give nothing. A cue ball that dropped first
      // leaves `taken` at SIDE_NONE, so the next ball can still set it.
      if (taken == SIDE_NONE) {
        taken = side;
      } else if (side != taken) {
        return;
      }
    }
    if (taken != SIDE_SMALL && taken != SIDE_BIG) return;
    const Side other = taken == SIDE_SMALL ? SIDE_BIG : SIDE_SMALL;
    v_.groups_chosen = GroupChoice{taken, other, ShooterIsLocal() ? taken : other};
    v_.shooter_side = taken;
    v_.waiting_side = other;
  }

  // Both a contact and a cushion are needed; otherwise the break goes on into the next shot.
  void EndBreak() { v_.ends_break = table_.breaking && HadContact() && !shot_.cushions.Empty(); }

  BallSet OutAfter() const {
    BallSet out = table_.out_of_play;
    for (const LeftPlay& entry : shot_.left_play) {
      // The cue ball returns to the table, so it never counts as out of play.
      if (entry.ball != kCueBall) out.Add(entry.ball);
    }
    return out;
  }

  static bool Cleared(Side side, bool solids, bool stripes) {
    return (side == SIDE_SMALL && solids) || (side == SIDE_BIG && stripes);
  }

  // The player who plays next is looked at first.
  void MoveOntoEight() {
    const BallSet out = OutAfter();
    v_.solids_cleared = out.HasAll(1, 7);
    v_.stripes_cleared = out.HasAll(9, kLastBall);
    // References into the verdict, so the assignments below change its sides directly. If one shot
    // clears both groups, only the player who plays next moves onto the 8 now; the other keeps his
    // group.
    Side& next = v_.turn_passes ? v_.waiting_side : v_.shooter_side;
    Side& other = v_.turn_passes ? v_.shooter_side : v_.waiting_side;
    if (Cleared(next, v_.solids_cleared, v_.stripes_cleared)) {
      next = SIDE_EIGHT;
    } else if (Cleared(other, v_.solids_cleared, v_.stripes_cleared)) {
      other = SIDE_EIGHT;
    }
  }

  void Scores() {
    const BallSet out = OutAfter();
    const auto score = [&out](Side side) {
      switch (side) {
        case SIDE_EIGHT:
          // Being on the 8 means the whole group of seven is gone, and the group itself is no
          // longer known from the side.
          return 7;
        case SIDE_SMALL:
          return out.Count(1, 7);
        case SIDE_BIG:
          return out.Count(9, kLastBall);
        case SIDE_NONE:
          break;
      }
      return 0;
    };
    v_.shooter_score = score(v_.shooter_side);
    v_.waiting_score = score(v_.waiting_side);
  }

  // The turn passed cleanly: the incoming player is told it is his turn, or that he must call,
  // as the next turn will ask. The wrong-pocket message already names who calls next, so it stays.
  void TurnMessage() {
    if (!v_.turn_passes || v_.IsFoul() || v_.message) return;
    // Uses the break state and side of the coming turn: under CALL_8, a waiting player just moved
    // onto the 8 is told to call.
    const bool breaking = table_.breaking && !v_.ends_break;
    const bool call = IfCallBalls(v_.waiting_side, table_.call_mode, breaking);
    const bool local = table_.waiting.type == TYPE_LOCAL;
    std::string_view text = local ? (call ? "rule_you_call" : "rule_you_turn")
                                  : (call ? "rule_him_call" : "rule_him_turn");
    Show({text, {}}, {MODE_TUTORIAL, MODE_TRAINING});
  }

  const ShotRecord& shot_;
  const TableState& table_;
  Verdict v_;
};

}  // namespace

Verdict Judge(const ShotRecord& shot, const TableState& table) {
  return Pass(shot, table).Run();
}

std::optional<RuleMessage> BreakMessage(PlayerType shooter, MatchMode mode) {
  if (mode == MODE_TUTORIAL || mode == MODE_TRAINING) return std::nullopt;
  return RuleMessage{shooter == TYPE_LOCAL ? "rule_you_break" : "rule_he_break", {}};
}

}  // namespace game
