#pragma once
// The computer opponent's view of the table: straight lines, ghost balls and mirrored cushions,
// computed from where the balls lie. Pure functions of a table shape and the balls on it.

#include <array>
#include <map>
#include <optional>

#include "platform/table.h"

namespace engine::table {

// A point or direction on the cloth: x across, z along.
struct Flat {
  double x = 0;
  double z = 0;
};

// What the geometry needs of a table.
struct TableShape {
  double radius = 2.5;
  // The rectangle a ball's centre can reach before a cushion stops it.
  double min_x = -47.5, max_x = 47.5, min_z = -97.5, max_z = 97.5;
  // Where to send a ball into each pocket 1 to 6: a point just inside the mouth.
  std::array<Flat, 6> pocket_aim{};
  double break_line_z = -50;
};

// Ball number to centre, for the balls still on the table (the cue ball is 0).
using BallLayout = std::map<int, Flat>;

// Cue angles are measured like this: direction (cos a, sin a) in (x, z), a in (0, 2 pi].
double AngleOf(Flat direction);
Flat DirectionOf(double angle);

// Fills cueAngle, angle, dist1, dist2 and bPass of a direct pot of shot.ball into shot.pocket.
void DirectPot(const TableShape& table, const BallLayout& balls, platform::hit_solution& shot);
// The same for a shot in which the cue ball reaches the object ball off one cushion.
void BankPot(const TableShape& table, const BallLayout& balls, platform::hit_solution& shot);

// The direction in which `ball` leaves when the cue ball, sent at cue_angle (off the first
// cushion it meets when `bank`), meets it first; 0 when another ball or none is met first.
double FirstHit(const TableShape& table, const BallLayout& balls, int ball, double cue_angle,
                bool bank);

// The length of the cue ball's path to a ball off cushion 1 to 4 (1 -x, 2 +x, 3 -z, 4 +z).
double DistanceOffCushion(const TableShape& table, const BallLayout& balls, int ball, int cushion);

// A cue-ball spot behind the object ball on its line to the pocket, clear of the other balls.
platform::Placement PlaceFor(const TableShape& table, const BallLayout& balls, int ball,
                             int pocket);

// How to spin a planned shot so that the cue ball does not follow the object ball into the pocket
// or run far: draw when following would scratch, stun for a near-straight short shot, else follow.
std::optional<platform::SpinAdvice> AdviseSpin(const TableShape& table, const BallLayout& balls,
                                               double cue_angle, int ball);

// What the aim line shows for a cue angle: where the cue ball goes, what it meets there, and
// where both balls head after a contact.
struct AimLines {
  Flat cue_end;         // the cue ball's centre at the first contact, ball or cushion
  int ball = 0;         // the ball met first; 0 when a cushion comes first
  Flat object_heading;  // unit: where the struck ball leaves along the line of centres
  Flat cue_heading;     // unit: where a stunned cue ball leaves, along the tangent line
};
AimLines Aim(const TableShape& table, const BallLayout& balls, double cue_angle);

}  // namespace engine::table
