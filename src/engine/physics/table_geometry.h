#pragma once
// The table the balls roll on, as the physics sees it and as the table service and the renderer
// draw and query it. Table units (one is 11.43 mm, an 8-foot table), y up, the cloth at y = 0.
//
// Pockets are numbered up the long cushion at x = -50 from the head (z = -100) and back down the
// one at x = +50:
//
//   3 (-50, 100)    4 (50, 100)      foot: the rack's apex at z = 50
//   2 (-50,   0)    5 (50,   0)      side pockets
//   1 (-50,-100)    6 (50,-100)      head: the break line at z = -50
//
// Rails are numbered as the aiming code counts cushions: 1 at x = -50, 2 at x = +50, 3 at
// z = -100, 4 at z = +100; a jaw belongs to the rail it ends.

#include <array>
#include <vector>

#include "engine/physics/vec.h"

namespace engine::physics {

constexpr double kUnitMetres = 0.01143;
constexpr double kMetre = 1 / kUnitMetres;  // table units in a metre
constexpr double kBallRadius = 2.5;
constexpr double kNoseHeight = 3.2;  // 0.64 of a ball's diameter above the cloth
constexpr double kHalfWidth = 50;
constexpr double kHalfLength = 100;
constexpr double kBreakLineZ = -50;
constexpr double kRackApexZ = 50;

// A stretch of cushion nose, a horizontal line at nose height seen from above: from `a` to `b`,
// with `normal` (unit, flat) pointing to the side the balls are on.
struct Cushion {
  Vec3 a, b;
  Vec3 normal;
  int rail = 0;      // 1 to 4
  bool jaw = false;  // an angled cushion end at a pocket mouth
};

// A point of a pocket's mouth, which a ball can strike.
struct Corner {
  Vec3 at;
  int rail = 0;
};

// A pocket: where a ball's centre passes over the edge of `hole`, the ball drops.
struct Pocket {
  int number = 0;  // 1 to 6
  bool side = false;
  Vec3 hole;  // centre of the hole in the slate
  double hole_radius = 0;
  Vec3 mouth_a, mouth_b;  // the two cushion points of the mouth
  double MouthWidth() const { return Length(mouth_b - mouth_a); }
};

struct TableGeometry {
  double ball_radius = kBallRadius;
  double nose_height = kNoseHeight;
  double half_width = kHalfWidth, half_length = kHalfLength;
  double break_line_z = kBreakLineZ;
  double rack_apex_z = kRackApexZ;
  std::vector<Cushion> cushions;  // the six rail noses, then two jaws per pocket
  std::vector<Corner> points;     // the mouth points, where a nose turns into a jaw
  std::array<Pocket, 6> pockets;  // pockets[n - 1] is pocket n

  // How far from a cushion nose, seen from above, a touching ball's centre lies.
  double ContactReach() const;
  // The rectangle a ball's centre reaches along the rails: |x| <= this, and ContactLimitZ.
  double ContactLimitX() const { return half_width - ContactReach(); }
  double ContactLimitZ() const { return half_length - ContactReach(); }
  // Whether a ball at rest could stand here: on the cloth, clear of every cushion and hole.
  // `slack` forgives a centre that far inside a cushion (units).
  bool IsOnCloth(Vec3 centre, double slack = 1e-9) const;
};

// The 8-foot table of the game: corner mouths 10.4 wide, side mouths 11.5.
const TableGeometry& StandardTable();

}  // namespace engine::physics
