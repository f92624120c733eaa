#pragma once
// The driver's autoplay: this side plays its shots as a good player would, choosing each with the
// computer opponent's shot search, trying it on a copy of the table, and playing it through the
// match screen's own controls: a drag of the ball in hand and a tap on the called pocket where the
// view shows them, a drag on the cloth and the fine-aim wheel to aim, the spin button and its
// picker, and a pull of the power bar.

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/table/table_world.h"
#include "platform/table.h"

namespace apps {

class Driver;

// A shot to play from where the balls lie.
struct ShotPlan {
  double angle = 0;    // cue angle, radians
  double power = 0;    // share of the power bar's full pull, 0 to 1
  double spin = 0;     // the spin picker's vertical point, -1 to 1, up is topspin
  int ball = 0;        // the ball meant to drop; 0 for none
  int pocket = 0;      // its pocket, 1 to 6; 0 for none
  bool tried = false;  // a trial on a copy of the table dropped the ball and kept the cue ball
};

// What a plan is made from.
struct PlanInputs {
  const engine::table::TableWorld& world;
  const platform::CueBall& cue;
  std::vector<int> own;  // the balls the player may aim at, in increasing number
  bool breaking = false;
  int side = 0;           // the player's group, for the spin advice
  double full_force = 0;  // the cue's force at a full pull of the bar
  double spin_scale = 0;  // the hit offset, in ball radii, of the picker's rim
};

// The search's candidates best first, each tried at a few strengths with and without the advised
// spin; the first trial that drops its ball and keeps the cue ball on the table is the plan. When
// none does, the best candidate at a middle strength; without a candidate, a plain hit on the
// nearest ball the player may aim at. The break is a full pull at the head of the rack.
ShotPlan PlanShot(const PlanInputs& in);

// With the ball in hand: the nearest spot from which the table offers a pot of one of the
// player's balls, the placement search's best first; nothing when it offers none.
std::optional<platform::Position> PlaceCueBall(const platform::CueBall& cue,
                                               const std::vector<int>& own,
                                               const platform::Position& near);

// The drag along the cloth, in screen units, that a turn of `radians` takes at `gain` radians a
// unit (a drag to the right turns the cue clockwise); at most `reach` either way.
double AimDragFor(double radians, double gain, double reach);
// The pull of the power bar, in screen units downward, for a share of its full pull.
double PowerPullFor(double power, double bar_height);
// Where to touch the spin picker, from its centre, for a vertical spin point.
double SpinTouchFor(double spin, double picker_height);

// Runs the command: the shots of this side until `shots` are played (0: to the match's end).
nlohmann::json RunAutoplay(Driver& driver, int shots);

}  // namespace apps
