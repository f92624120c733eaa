/*
 * Plays a shot by jumping from event to event instead of in fixed steps. A ball's segment tells
 * its motion until that changes; pair_time_ holds when two balls next meet, and table_hit_ what a
 * ball next meets on the table. Strike clears these and predicts for the cue ball, then Run takes
 * the earliest event, replaces the segments it affects and predicts again for those balls. now_ is
 * the time of the last event and clock_ the time callers see, so states are read at clock_.
 * Placing, removing and striking have no effect while moving_ is set.
 */
#include "engine/physics/simulation.h"

#include <cmath>

#include "engine/physics/constants.h"
#include "engine/physics/contact_group.h"
#include "engine/physics/contact_solver.h"
#include "engine/physics/contact_time.h"

namespace engine::physics {
namespace {

constexpr double R = kBallRadius;
// A shot that has not ended by now is stopped where it stands: no real shot comes near either.
constexpr std::int64_t kMaxSteps = 1000000;
constexpr double kMaxShotSeconds = 600;

enum TableHitKind { kCushionHit = 0, kPointHit = 1, kDrop = 2, kOffTable = 3 };

std::size_t At(int ball) {
  return static_cast<std::size_t>(ball);
}

bool ValidBall(int ball) {
  return ball >= 0 && ball < kBallCount;
}

}  // namespace

Simulation::Simulation(const TableGeometry& table) : table_(table) {
  for (auto& row : pair_time_) row.fill(kNever);
  table_hit_.fill({kNever, 0, 0});
}

PlaceError Simulation::Place(int ball, double x, double z) {
  if (!ValidBall(ball)) return PlaceError::kNoSuchBall;
  if (!std::isfinite(x) || !std::isfinite(z)) return PlaceError::kNotFinite;
  if (moving_) return PlaceError::kBallsMoving;
  const Vec3 centre{x, R, z};
  if (!table_.IsOnCloth(centre)) return PlaceError::kOffCloth;
  for (int other = 0; other < kBallCount; ++other) {
    if (other == ball || !balls_[At(other)].on_table) continue;
    const Vec3 d = Flat(balls_[At(other)].segment.state.position - centre);
    // The small allowance lets the balls of a frozen rack, placed 2 R apart, pass despite
    // rounding.
    if (Length(d) < 2 * R - 1e-9) return PlaceError::kOnBall;
  }
  Ball& b = balls_[At(ball)];
  b.on_table = true;
  b.falling = false;
  b.segment = BeginSegment({centre, {}, {}}, now_);
  return PlaceError::kNone;
}

void Simulation::Remove(int ball) {
  if (!ValidBall(ball) || moving_) return;
  Ball& b = balls_[At(ball)];
  // State returns the segment's state once neither flag is set, so the fall is frozen into it
  // first.
  if (b.falling) b.segment.state = FallStateAt(b.fall, clock_);
  b.on_table = b.falling = false;
}

bool Simulation::OnTable(int ball) const {
  return ValidBall(ball) && balls_[At(ball)].on_table;
}

bool Simulation::SetBody(int ball, const BallBody& body) {
  if (!ValidBall(ball) || !IsValid(body)) return false;
  // Collide copies the settings at each contact, so a change made during a shot counts from the
  // next contact on.
  balls_[At(ball)].settings.body = body;
  return true;
}

bool Simulation::SetCushion(int ball, const BlockingSurface& surface) {
  if (!ValidBall(ball) || !IsValid(surface)) return false;
  balls_[At(ball)].settings.cushion = surface;
  return true;
}

bool Simulation::SetFloor(int ball, const FloorSurface& floor) {
  if (!ValidBall(ball) || !IsValid(floor)) return false;
  balls_[At(ball)].settings.floor = floor;
  return true;
}

StrokeError Simulation::Strike(const Stroke& stroke) {
  const StrokeError error = Check(stroke);
  if (error != StrokeError::kNone) return error;
  if (!balls_[0].on_table) return StrokeError::kNoCueBall;
  if (moving_) return StrokeError::kBallsMoving;
  clock_ = now_ = rest_time_ = 0;
  steps_ = 0;
  events_.clear();
  for (Ball& ball : balls_) {
    // Time starts again at 0, so segments from the last shot are rebuilt on it, and any vertical
    // spin still left is dropped.
    ball.segment = BeginSegment({ball.segment.state.position, {}, {}}, 0);
  }
  for (auto& row : pair_time_) row.fill(kNever);
  table_hit_.fill({kNever, 0, 0});
  balls_[0].segment = BeginSegment(Struck(stroke, balls_[0].segment.state.position), 0);
  moving_ = true;
  // Only the cue ball moves, so predicting for it covers every pair that could meet. Run(0) then
  // deals with a ball it already touches, before the first Advance.
  Predict(0);
  Run(0);
  return StrokeError::kNone;
}

void Simulation::Advance(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  const double until = clock_ + seconds;
  // Run must go first: it brings the segments up to `until`, while reading an old one at a later
  // clock would stop at its end.
  Run(until);
  clock_ = until;
}

bool Simulation::AtRest() const {
  return !moving_;
}

BallState Simulation::State(int ball) const {
  if (!ValidBall(ball)) return {};
  const Ball& b = balls_[At(ball)];
  if (b.on_table) return StateAt(b.segment, clock_);
  return b.falling ? FallStateAt(b.fall, clock_) : b.segment.state;
}

Motion Simulation::MotionOf(int ball) const {
  return OnTable(ball) ? balls_[At(ball)].segment.motion : Motion::kStill;
}

double Simulation::Energy() const {
  double energy = 0;
  for (const Ball& ball : balls_) {
    if (ball.on_table) energy += physics::Energy(StateAt(ball.segment, clock_));
  }
  return energy;
}

void Simulation::Run(double until) {
  for (;;) {
    // The earliest thing that happens; on a tie the first found, so the order is fixed.
    double best = kNever;
    // kind: 0 two balls meet, 1 a table hit, 2 a segment ends, 3 a leg of a fall ends. These are
    // not the TableHitKind numbers.
    int kind = -1, first = 0, second = 0;
    for (int a = 0; a < kBallCount; ++a) {
      if (!balls_[At(a)].on_table) continue;
      for (int b = a + 1; b < kBallCount; ++b) {
        if (pair_time_[At(a)][At(b)] < best) {
          best = pair_time_[At(a)][At(b)];
          kind = 0;
          first = a;
          second = b;
        }
      }
    }
    for (int a = 0; a < kBallCount; ++a) {
      if (balls_[At(a)].on_table && table_hit_[At(a)].t < best) {
        best = table_hit_[At(a)].t;
        kind = 1;
        first = a;
      }
    }
    bool travelling = false;
    for (int a = 0; a < kBallCount; ++a) {
      const Ball& ball = balls_[At(a)];
      if (ball.falling && !ball.fall.Settled()) {
        travelling = true;
        if (ball.fall.end < best) {
          best = ball.fall.end;
          kind = 3;
          first = a;
        }
      }
      if (!ball.on_table || ball.segment.motion == Motion::kStill) continue;
      // A ball spinning in place still has an end to wait for but does not count as travelling, so
      // a shot can be at rest while one spins.
      travelling = travelling || ball.segment.Moving();
      if (ball.segment.end < best) {
        best = ball.segment.end;
        kind = 2;
        first = a;
      }
    }
    if (moving_ && !travelling) {
      moving_ = false;
      // now_ is still the event that stopped the last ball; later spin endings move now_ but not
      // the rest time.
      rest_time_ = now_;
    }
    if (best > until) return;
    now_ = best;
    if (++steps_ > kMaxSteps || now_ > kMaxShotSeconds) {
      Settle(now_);
      continue;
    }
    if (kind == 0) {
      Collide(now_, first, second, -1);
    } else if (kind == 1) {
      const TableHit hit = table_hit_[At(first)];
      if (hit.kind == kDrop) {
        // Pockets are numbered from 1 for the events, as 0 means off the table: pockets[2] is
        // reported as 3.
        Drop(now_, first, hit.index + 1);
      } else if (hit.kind == kOffTable) {
        Drop(now_, first, 0);
      } else {
        Collide(now_, first, hit.index, hit.kind);
      }
    } else if (kind == 2) {
      Ball& ball = balls_[At(first)];
      // Predictions reach only to the end of a segment, so a new segment needs new ones even when
      // nothing touched the ball.
      ball.segment = NextSegment(ball.segment);
      Predict(first);
    } else {
      Ball& ball = balls_[At(first)];
      ball.fall = NextFall(ball.fall, ball.settings.floor);
    }
  }
}

void Simulation::PredictPair(int a, int b) {
  // Run reads only entries with a below b, so the pair (5, 2) is kept under (2, 5).
  if (a > b) {
    const int swap = a;
    a = b;
    b = swap;
  }
  double& slot = pair_time_[At(a)][At(b)];
  if (!balls_[At(a)].on_table || !balls_[At(b)].on_table) {
    slot = kNever;
    return;
  }
  slot = BallContactTime(balls_[At(a)].segment, balls_[At(b)].segment, now_);
}

void Simulation::Predict(int ball) {
  Predict(ball, -1, -1);
}

void Simulation::Predict(int ball, int skip_kind, int skip_index) {
  for (int other = 0; other < kBallCount; ++other) {
    if (other != ball) PredictPair(ball, other);
  }
  TableHit& hit = table_hit_[At(ball)];
  hit = {kNever, 0, 0};
  const Ball& b = balls_[At(ball)];
  // A ball that does not move cannot reach a cushion or pocket, but a moving ball may reach it, so
  // the pairs above are done first.
  if (!b.on_table || !b.segment.Moving()) return;
  const double reach = table_.ContactReach();
  auto consider = [&](double t, int kind, int index) {
    if (kind == skip_kind && index == skip_index) return;
    if (t < hit.t) hit = {t, kind, index};
  };
  for (std::size_t i = 0; i < table_.cushions.size(); ++i) {
    consider(CushionContactTime(b.segment, table_.cushions[i], reach, now_), kCushionHit,
             static_cast<int>(i));
  }
  for (std::size_t i = 0; i < table_.points.size(); ++i) {
    consider(PointContactTime(b.segment, table_.points[i].at, reach, now_), kPointHit,
             static_cast<int>(i));
  }
  for (std::size_t i = 0; i < table_.pockets.size(); ++i) {
    consider(DropTime(b.segment, table_.pockets[i], now_), kDrop, static_cast<int>(i));
  }
  consider(LeaveTime(b.segment, table_, now_), kOffTable, 0);
}

void Simulation::Collide(double t, int a, int b, int kind) {
  InstantBalls instant;
  unsigned on_table = 0;
  for (int i = 0; i < kBallCount; ++i) {
    instant[i] = StateAt(balls_[At(i)].segment, t);
    instant.settings[At(i)] = balls_[At(i)].settings;
    if (balls_[At(i)].on_table) on_table |= 1u << i;
  }
  Contact trigger;
  // The normal points from a to b between two balls, but from the table toward the ball at a
  // cushion or point.
  if (kind < 0) {
    trigger = {Contact::Kind::kBall, a, b, Unit(Flat(instant[b].position - instant[a].position))};
  } else if (kind == kCushionHit) {
    trigger = {Contact::Kind::kCushion, a, b, table_.cushions[At(b)].normal};
  } else {
    trigger = {Contact::Kind::kPoint, a, b,
               Unit(Flat(instant[a].position - table_.points[At(b)].at))};
  }
  const std::vector<Contact> contacts = TouchingGroup(trigger, instant, on_table, table_);
  const unsigned changed = SolveInstant(t, contacts, table_, instant, events_);
  for (int i = 0; i < kBallCount; ++i) {
    if (changed & (1u << i)) balls_[At(i)].segment = BeginSegment(instant[i], t);
  }
  // By now all changed balls have their new segments, so no pair is predicted from a motion that
  // has just ended.
  for (int i = 0; i < kBallCount; ++i) {
    if (changed & (1u << i)) Predict(i);
  }
  if (changed) return;
  // Nothing gave: the pair only grazed or rests. Look past this contact until one of them
  // changes its motion, so the same contact is not found again at once.
  if (kind < 0) {
    // PredictPair fills the slot again when Predict next runs for either ball.
    pair_time_[At(a < b ? a : b)][At(a < b ? b : a)] = kNever;
  } else {
    Predict(a, kind, b);
  }
}

void Simulation::Drop(double t, int ball, int pocket) {
  Ball& b = balls_[At(ball)];
  const BallState leaving = StateAt(b.segment, t);
  b.segment = BeginSegment(leaving, t);
  // Cleared before PredictPair runs below, which then sets this ball's pairs to kNever.
  b.on_table = false;
  b.falling = true;
  if (pocket > 0) {
    const Pocket& p = table_.pockets[At(pocket - 1)];
    // The cloth lies at y = 0, so a ball resting on a floor that deep has its centre R above it.
    b.fall = BeginFall(leaving, t, p.hole, p.hole_radius, R - kPocketDepth);
    events_.push_back({t, Event::Kind::kPocket, ball, pocket, 0});
  } else {
    b.fall = BeginFall(leaving, t, {}, 0, R - kTableHeight);
    events_.push_back({t, Event::Kind::kFloor, ball, 0, 0});
  }
  for (int other = 0; other < kBallCount; ++other) {
    if (other != ball) PredictPair(ball, other);
  }
  table_hit_[At(ball)] = {kNever, 0, 0};
}

void Simulation::Settle(double t) {
  for (Ball& ball : balls_) {
    if (ball.falling && !ball.fall.Settled()) {
      ball.fall.state = FallStateAt(ball.fall, t);
      ball.fall.state.velocity = ball.fall.state.spin = {};
      ball.fall.end = kNever;
    }
    if (!ball.on_table) continue;
    // With no velocity and no spin BeginSegment gives a still ball, so nothing is left to predict.
    ball.segment = BeginSegment({StateAt(ball.segment, t).position, {}, {}}, t);
  }
  for (auto& row : pair_time_) row.fill(kNever);
  table_hit_.fill({kNever, 0, 0});
}

}  // namespace engine::physics
