/*
 * Turns a seed into a hard billiard shot and plays it under checks. MakeShot picks a layout
 * builder by the seed's remainder by 5; the builder places the balls and gets its stroke from
 * Toward, with one Draw feeding all the choices. Adding, dropping or reordering a draw therefore
 * changes the rest of the shot for that seed. Play runs the shot in a Simulation frame by frame,
 * saving the balls' states before each frame so that Check can compare their paths with the
 * contacts reported in it, and stops at the first problem.
 */
#include "soak_shots.h"

#include <cmath>

#include "engine/physics/rack.h"

namespace engine::physics::soak {
namespace {

constexpr double R = kBallRadius;

// splitmix64: small, seeded, the same on every machine.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Uniform() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits over 2^53, so the result runs from 0 up to but never reaching 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
  }
  double In(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  int Below(int n) { return static_cast<int>(Uniform() * n) % n; }

 private:
  std::uint64_t state_;
};

Vec3 Direction(Draw& draw) {
  // A direction with no trigonometry: a point in the unit disc, scaled out.
  for (;;) {
    const double x = draw.In(-1, 1), z = draw.In(-1, 1);
    const double r2 = x * x + z * z;
    // Dropping points outside the disc keeps the angles even, as the square's corners would favour
    // the diagonals. Dropping those within 0.1 of the centre avoids dividing by a tiny length.
    if (r2 > 0.01 && r2 <= 1) return Vec3{x, 0, z} / std::sqrt(r2);
  }
}

bool Clear(const std::vector<std::pair<int, Vec3>>& balls, Vec3 at) {
  if (!StandardTable().IsOnCloth(at)) return false;
  for (const auto& [n, p] : balls) {
    const Vec3 d = Flat(p - at);
    // The 1e-9 lets through balls set exactly two radii apart, whose distance may round to just
    // under 2R.
    if (Dot(d, d) < (2 * R - 1e-9) * (2 * R - 1e-9)) return false;
  }
  return true;
}

// Adds ball n at `at` if it fits.
bool Put(Shot& shot, int n, Vec3 at) {
  at.y = R;
  if (!Clear(shot.balls, at)) return false;
  shot.balls.push_back({n, at});
  return true;
}

Vec3 Anywhere(Draw& draw) {
  const TableGeometry& t = StandardTable();
  // Braces evaluate left to right, so x is drawn before z whatever the compiler.
  return {draw.In(-t.ContactLimitX(), t.ContactLimitX()), R,
          draw.In(-t.ContactLimitZ(), t.ContactLimitZ())};
}

void PutAnywhere(Shot& shot, Draw& draw, int n) {
  // After 200 misses the ball is left out without a word, so callers can't count on it being
  // there.
  for (int tries = 0; tries < 200; ++tries) {
    if (Put(shot, n, Anywhere(draw))) return;
  }
}

// A stroke of the cue ball toward `target`, give or take.
Stroke Toward(Draw& draw, const Shot& shot, Vec3 target, double lo_mps, double hi_mps,
              double jitter) {
  Vec3 cue{};
  for (const auto& [n, p] : shot.balls) {
    if (n == 0) cue = p;
  }
  Stroke stroke;
  stroke.direction = Flat(target - cue) + Direction(draw) * jitter;
  // Target and jitter can cancel out, and the simulation refuses a stroke with no direction.
  if (Length(stroke.direction) < 1e-6) stroke.direction = Direction(draw);
  stroke.speed = draw.In(lo_mps, hi_mps) * kMetre;
  // Anywhere on the spin picker, the corners of its range included.
  const Vec3 offset = Direction(draw) * (draw.Uniform() < 0.2 ? 0.6 : draw.In(0, 0.6));
  stroke.side = offset.x;
  stroke.top = offset.z;
  return stroke;
}

Shot Break(Draw& draw) {
  Shot shot;
  shot.kind = Case::kBreak;
  const double gap = draw.Uniform() < 0.5 ? 0 : draw.In(0, 0.02);
  const auto rack = TriangleRack(kRackApexZ, gap);
  // Goes in without Clear's test, in rack order: rack[0] gets ball 1 and is the target below.
  for (int i = 0; i < 15; ++i) shot.balls.push_back({i + 1, rack[static_cast<std::size_t>(i)]});
  Put(shot, 0, {draw.In(-30, 30), R, draw.In(-90, -50)});
  shot.stroke = Toward(draw, shot, rack[0], 6, 12, draw.In(0, 1.5));
  return shot;
}

// Balls frozen to each other in a chain or a clump, and the cue ball driven into them.
Shot Cluster(Draw& draw) {
  Shot shot;
  shot.kind = Case::kCluster;
  Vec3 at = Anywhere(draw);
  int n = 1;
  const int count = 2 + draw.Below(6);
  Put(shot, n++, at);
  for (int tries = 0; n <= count && tries < 100; ++tries) {
    // Each new ball goes exactly 2R from one already placed, picked at random, which grows chains
    // and clumps alike. n moves on only when the ball fits.
    const Vec3 base =
        shot.balls[static_cast<std::size_t>(draw.Below(static_cast<int>(shot.balls.size())))]
            .second;
    if (Put(shot, n, base + Direction(draw) * (2 * R))) ++n;
  }
  PutAnywhere(shot, draw, 0);
  // The bound is drawn again before each round. At most four balls are added, as Below(5) gives 4
  // at the highest.
  for (int extra = 0; extra < draw.Below(5); ++extra) PutAnywhere(shot, draw, n++);
  const Vec3 target = shot.balls[static_cast<std::size_t>(draw.Below(count > 1 ? 2 : 1))].second;
  shot.stroke = Toward(draw, shot, target, 0.2, 11, 0.5);
  return shot;
}

// Balls resting against a rail, some touching each other, shot into or along the rail.
Shot FrozenToRail(Draw& draw) {
  Shot shot;
  shot.kind = Case::kFrozenToRail;
  const TableGeometry& t = StandardTable();
  // 0 and 1 are the sides at -x and +x, 2 and 3 the ends at -z and +z.
  const int rail = draw.Below(4);
  int n = 1;
  for (int k = 0; k < 1 + draw.Below(4); ++k) {
    const double along = draw.In(-0.9, 0.9);
    Vec3 at = rail < 2 ? Vec3{(rail == 0 ? -1 : 1) * t.ContactLimitX(), R, along * 90}
                       : Vec3{along * 40, R, (rail == 2 ? -1 : 1) * t.ContactLimitZ()};
    if (Put(shot, n, at)) {
      ++n;
      // A neighbour frozen to it along the rail now and then.
      const Vec3 step = rail < 2 ? Vec3{0, 0, 2 * R} : Vec3{2 * R, 0, 0};
      if (draw.Uniform() < 0.5 && Put(shot, n, at + step)) ++n;
    }
  }
  if (draw.Uniform() < 0.3) {
    // The cue ball itself frozen to the rail, shot along it.
    const Vec3 first = shot.balls[0].second;
    const Vec3 step = rail < 2 ? Vec3{0, 0, 12} : Vec3{12, 0, 0};
    if (!Put(shot, 0, first - step)) PutAnywhere(shot, draw, 0);
  } else {
    PutAnywhere(shot, draw, 0);
  }
  // The cue ball went in last, so leaving out the last entry aims at an object ball.
  const Vec3 target =
      shot.balls[static_cast<std::size_t>(draw.Below(static_cast<int>(shot.balls.size()) - 1))]
          .second;
  shot.stroke = Toward(draw, shot, target, 0.2, 11, draw.In(0, 3));
  return shot;
}

// Balls sitting in a pocket's mouth against a jaw or on its lip, and shots at them and at the
// pocket.
Shot InTheJaws(Draw& draw) {
  Shot shot;
  shot.kind = Case::kInTheJaws;
  const TableGeometry& t = StandardTable();
  int n = 1;
  for (int k = 0; k < 1 + draw.Below(3); ++k) {
    const Cushion& jaw = t.cushions[6 + static_cast<std::size_t>(draw.Below(12))];
    for (int tries = 0; tries < 50; ++tries) {
      const double s = draw.In(0, 0.5);
      // About half the tries touch the jaw, at exactly its contact reach; the others stand 2.4 to
      // 4 off its line.
      const double off = draw.Uniform() < 0.5 ? t.ContactReach() : draw.In(2.4, 4);
      if (Put(shot, n, jaw.a + (jaw.b - jaw.a) * s + jaw.normal * off)) {
        ++n;
        break;
      }
    }
  }
  PutAnywhere(shot, draw, 0);
  for (int extra = 0; extra < draw.Below(4); ++extra) PutAnywhere(shot, draw, n++);
  const bool at_pocket = draw.Uniform() < 0.3 || shot.balls.size() < 2;
  const Vec3 target =
      at_pocket ? t.pockets[static_cast<std::size_t>(draw.Below(6))].hole : shot.balls[0].second;
  shot.stroke = Toward(draw, shot, target, 0.2, 11, draw.In(0, 2));
  return shot;
}

Shot Scatter(Draw& draw) {
  Shot shot;
  shot.kind = Case::kScatter;
  const int count = 1 + draw.Below(16);
  for (int n = 0; n < count; ++n) PutAnywhere(shot, draw, n);
  // The size is tested first, so balls[1] exists whenever it is the target.
  const bool at_ball = shot.balls.size() > 1 && draw.Uniform() < 0.7;
  shot.stroke = Toward(draw, shot, at_ball ? shot.balls[1].second : Anywhere(draw), 0.05, 12,
                       at_ball ? 1 : 0);
  return shot;
}

double DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = Flat(b - a), ap = Flat(p - a);
  // s is the foot of the perpendicular as a share of the way from a to b, held to 0..1 so that
  // beyond the segment the nearest end counts. For a = (0, 0), b = (10, 0) and p = (13, 4), s goes
  // from 1.3 to 1 and the distance is 5. a and b must differ.
  double s = Dot(ap, ab) / Dot(ab, ab);
  s = s < 0 ? 0 : (s > 1 ? 1 : s);
  return Length(ap - ab * s);
}

// The closest two straight paths come within a frame.
double ClosestOnLines(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1) {
  // Works on b's position relative to a, which also moves in a straight line. If a goes from x = 0
  // to 10 and b from 10 to 0, d0 is 10, dd is -20 and s is 0.5, where they meet. Equal motion
  // gives span 0, and the starting gap stands.
  const Vec3 d0 = Flat(b0 - a0), dd = Flat((b1 - a1) - (b0 - a0));
  const double span = Dot(dd, dd);
  double s = span > 0 ? -Dot(d0, dd) / span : 0;
  s = s < 0 ? 0 : (s > 1 ? 1 : s);
  return Length(d0 + dd * s);
}

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Check(const Simulation& sim, const std::array<BallState, kBallCount>& before,
                  const std::array<bool, kBallCount>& was_on, std::size_t first_event) {
  const TableGeometry& t = sim.Table();
  // How far a path bends from a straight line in one frame: well under this.
  constexpr double kBendSlack = 0.1;
  // Bit j of struck_ball[i] says that i and j touched in this frame; struck_table has a bit for
  // each ball with an event of another kind.
  unsigned struck_ball[kBallCount] = {};
  unsigned struck_table = 0;
  for (std::size_t e = first_event; e < sim.Events().size(); ++e) {
    const Event& event = sim.Events()[e];
    if (event.kind == Event::Kind::kBall) {
      struck_ball[event.a] |= 1u << event.b;
      struck_ball[event.b] |= 1u << event.a;
    } else {
      struck_table |= 1u << event.a;
    }
  }
  for (int i = 0; i < kBallCount; ++i) {
    const BallState s = sim.State(i);
    if (!Finite(s.position) || !Finite(s.velocity) || !Finite(s.spin)) {
      return "ball " + std::to_string(i) + " is not finite";
    }
    if (!sim.OnTable(i)) continue;
    const Vec3 p = s.position;
    if (std::fabs(p.x) > t.half_width + 15 || std::fabs(p.z) > t.half_length + 15) {
      return "ball " + std::to_string(i) + " left the table";
    }
    for (const Cushion& c : t.cushions) {
      if (DistanceToSegment(p, c.a, c.b) < t.ContactReach() - 1e-6) {
        return "ball " + std::to_string(i) + " inside a cushion";
      }
      if (was_on[static_cast<std::size_t>(i)] && !(struck_table & (1u << i))) {
        // A path that crossed the nose line within the frame without a contact went through.
        const Vec3 p0 = before[static_cast<std::size_t>(i)].position;
        const double g0 = Dot(Flat(p0 - c.a), c.normal), g1 = Dot(Flat(p - c.a), c.normal);
        if (g0 > t.ContactReach() && g1 < t.ContactReach() - kBendSlack &&
            DistanceToSegment(p0 + (p - p0) * ((g0 - t.ContactReach()) / (g0 - g1)), c.a, c.b) <
                t.ContactReach() - kBendSlack) {
          return "ball " + std::to_string(i) + " passed through a cushion";
        }
      }
    }
    for (const Pocket& pocket : t.pockets) {
      if (Length(Flat(p - pocket.hole)) < pocket.hole_radius - 1e-6) {
        return "ball " + std::to_string(i) + " over a hole without dropping";
      }
    }
    for (int j = i + 1; j < kBallCount; ++j) {
      if (!sim.OnTable(j)) continue;
      const Vec3 q = sim.State(j).position;
      if (Length(Flat(q - p)) < 2 * R - 1e-6) {
        return "balls " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
      }
      // The end positions can look fine when two balls have crossed within the frame, so their
      // paths are compared too. A contact with each other, or of either with the table, rules the
      // pair out.
      if (was_on[static_cast<std::size_t>(i)] && was_on[static_cast<std::size_t>(j)] &&
          !(struck_ball[i] & (1u << j)) && !(struck_table & ((1u << i) | (1u << j)))) {
        const double closest = ClosestOnLines(before[static_cast<std::size_t>(i)].position, p,
                                              before[static_cast<std::size_t>(j)].position, q);
        bool struck_other = false;
        for (int k = 0; k < kBallCount; ++k) {
          struck_other = struck_other || ((struck_ball[i] | struck_ball[j]) & (1u << k));
        }
        // A hit by any third ball bends a path, so the straight-line distance says nothing then.
        if (!struck_other && closest < 2 * R - kBendSlack) {
          return "balls " + std::to_string(i) + " and " + std::to_string(j) + " passed through";
        }
      }
    }
  }
  return {};
}

}  // namespace

const char* Name(Case kind) {
  switch (kind) {
    case Case::kBreak:
      return "break";
    case Case::kCluster:
      return "cluster";
    case Case::kFrozenToRail:
      return "frozen to a rail";
    case Case::kInTheJaws:
      return "in the jaws";
    case Case::kScatter:
      return "scatter";
  }
  return "?";
}

Shot MakeShot(std::uint64_t seed) {
  Draw draw(seed);
  switch (seed % 5) {
    case 0:
      return Break(draw);
    case 1:
      return Cluster(draw);
    case 2:
      return FrozenToRail(draw);
    case 3:
      return InTheJaws(draw);
    default:
      return Scatter(draw);
  }
}

Outcome Play(const Shot& shot, double frame) {
  Outcome out;
  Simulation sim;
  bool has_cue = false;
  for (const auto& [n, p] : shot.balls) {
    if (sim.Place(n, p.x, p.z) != PlaceError::kNone) {
      out.problem = "could not place ball " + std::to_string(n);
      return out;
    }
    has_cue = has_cue || n == 0;
  }
  // Without a cue ball there is no stroke: the outcome has no problem and zero steps, which lets a
  // caller tell it from a played shot.
  if (!has_cue) return out;
  if (sim.Strike(shot.stroke) != StrokeError::kNone) {
    out.problem = "stroke refused";
    return out;
  }
  double energy = sim.Energy();
  std::array<BallState, kBallCount> before{};
  std::array<bool, kBallCount> was_on{};
  // Simulated seconds; the cap ends the loop for a shot that would never settle.
  constexpr double kLongest = 120;
  while (!sim.AtRest() && sim.Time() < kLongest) {
    for (int i = 0; i < kBallCount; ++i) {
      before[static_cast<std::size_t>(i)] = sim.State(i);
      was_on[static_cast<std::size_t>(i)] = sim.OnTable(i);
    }
    const std::size_t first_event = sim.Events().size();
    sim.Advance(frame);
    out.problem = Check(sim, before, was_on, first_event);
    if (!out.problem.empty()) break;
    const double now = sim.Energy();
    // The relative part allows for rounding at high energy, the absolute part near zero, where a
    // share of the energy is next to nothing.
    if (now > energy * (1 + 1e-9) + 1e-9) {
      out.problem = "energy rose by " + std::to_string(now - energy);
      break;
    }
    energy = now;
  }
  out.seconds = sim.RestTime();
  out.steps = sim.Steps();
  for (const Event& e : sim.Events()) out.pocketed += e.kind == Event::Kind::kPocket;
  // An earlier problem is kept: it is the one that ended the loop.
  if (out.problem.empty() && !sim.AtRest()) out.problem = "still moving after 120 s";
  if (out.problem.empty() && sim.Steps() > 200000) out.problem = "too many steps";
  return out;
}

}  // namespace engine::physics::soak
