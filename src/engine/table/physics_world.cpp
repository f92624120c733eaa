/*
 * Runs the live simulation behind the cue-ball service, turning flat x/z requests into physics
 * calls and physics contacts into world events. Strike starts a shot and repeated Advance calls
 * play it out, each handing over the contacts of its own step. The forecasts play their strokes on
 * a copy of the simulation or on a fresh one holding two balls, so the live balls stay where they
 * are. Aiming builds on this by trying strokes and correcting the cue angle from the result.
 */
#include "engine/table/physics_world.h"

#include <cmath>

#include "engine/physics/stroke.h"

namespace engine::table {

TableShape ShapeOf(const physics::TableGeometry& table) {
  TableShape shape;
  shape.radius = table.ball_radius;
  shape.max_x = table.ContactLimitX();
  shape.min_x = -shape.max_x;
  shape.max_z = table.ContactLimitZ();
  shape.min_z = -shape.max_z;
  shape.break_line_z = table.break_line_z;
  // A ball sent through the middle of the mouth meets neither jaw.
  for (const physics::Pocket& pocket : table.pockets) {
    // Pockets are numbered from 1, so pocket 1 fills slot 0 whatever order the geometry lists them
    // in.
    shape.pocket_aim[static_cast<std::size_t>(pocket.number - 1)] = {
        (pocket.mouth_a.x + pocket.mouth_b.x) / 2, (pocket.mouth_a.z + pocket.mouth_b.z) / 2};
  }
  return shape;
}

PhysicsWorld::PhysicsWorld(const physics::TableGeometry& table)
    : simulation_(table), shape_(ShapeOf(table)) {}

BallLayout PhysicsWorld::OnTable() const {
  BallLayout balls;
  for (int ball = 0; ball < physics::kBallCount; ++ball) {
    // Balls off the table are left out, so a number found in the layout is a ball in play.
    if (!simulation_.OnTable(ball)) continue;
    const physics::Vec3 at = simulation_.State(ball).position;
    balls[ball] = {at.x, at.z};
  }
  return balls;
}

platform::Position PhysicsWorld::PositionOf(int ball) const {
  const physics::Vec3 at = simulation_.State(ball).position;
  return {at.x, at.y, at.z};
}

bool PhysicsWorld::PlaceAtRest(int ball, Flat where) {
  return simulation_.Place(ball, where.x, where.z) == physics::PlaceError::kNone;
}

namespace {

physics::Stroke StrokeOf(const StrokeRequest& stroke) {
  physics::Stroke s;
  s.direction = {stroke.direction.x, 0, stroke.direction.z};
  s.speed = stroke.speed;
  s.side = stroke.side;
  s.top = stroke.top;
  return s;
}

}  // namespace

bool PhysicsWorld::Strike(const StrokeRequest& stroke) {
  return simulation_.Strike(StrokeOf(stroke)) == physics::StrokeError::kNone;
}

void PhysicsWorld::Advance(double dt, std::vector<WorldEvent>& events) {
  // Events pile up in the simulation until cleared; without this the contacts of earlier steps
  // would be reported again.
  simulation_.ClearEvents();
  simulation_.Advance(dt);
  for (const physics::Event& e : simulation_.Events()) {
    WorldEvent out;
    out.t = e.t;
    out.a = e.a;
    out.b = e.b;
    switch (e.kind) {
      case physics::Event::Kind::kBall:
        out.kind = WorldEvent::Kind::kBall;
        break;
      case physics::Event::Kind::kCushion:
        out.kind = WorldEvent::Kind::kCushion;
        break;
      case physics::Event::Kind::kPocket:
        out.kind = WorldEvent::Kind::kPocket;
        break;
      case physics::Event::Kind::kFloor:
        out.kind = WorldEvent::Kind::kFloor;
        break;
    }
    // Appends and leaves what the caller's list already holds.
    events.push_back(out);
  }
}

double PhysicsWorld::SpeedOfForce(double force) const {
  // A force that yields no speed counts as 0, which AimAllowingThrow answers with the unchanged
  // angle.
  return physics::SpeedOfForce(force).value_or(0);
}

void PhysicsWorld::SetBody(int ball, const platform::BallBody& body) {
  simulation_.SetBody(ball, {body.a, body.b, body.c});
}

void PhysicsWorld::SetBlockingSurface(int ball, const platform::BlockingSurface& surface) {
  simulation_.SetCushion(ball, {surface.a, surface.b});
}

void PhysicsWorld::SetFloor(int ball, const platform::FloorSurface& floor) {
  simulation_.SetFloor(ball, {floor.a, floor.b});
}

namespace {

constexpr int kAimIterations = 4;
constexpr double kAimTolerance = 1e-5;  // radians of departure
constexpr double kContactWait = 0.02;   // seconds a probe advances between looks
constexpr double kLongestApproach = 6;  // seconds; a probe that meets nothing by then missed

// The turn from one direction to the other, positive from +x towards +z like the cue angles.
// Neither needs unit length: from (1, 0) to (0, 1) gives atan2(1, 0), a quarter turn.
double SignedAngle(Flat from, Flat to) {
  return std::atan2(from.x * to.z - from.z * to.x, from.x * to.x + from.z * to.z);
}

}  // namespace

std::optional<Flat> PhysicsWorld::Departure(int ball, double cue_angle, double speed,
                                            double top) const {
  physics::Simulation probe(simulation_.Table());
  const physics::Vec3 cue = simulation_.State(0).position;
  const physics::Vec3 object = simulation_.State(ball).position;
  if (probe.Place(0, cue.x, cue.z) != physics::PlaceError::kNone ||
      probe.Place(ball, object.x, object.z) != physics::PlaceError::kNone) {
    return std::nullopt;
  }
  const Flat d = DirectionOf(cue_angle);
  physics::Stroke stroke;
  stroke.direction = {d.x, 0, d.z};
  stroke.speed = speed;
  stroke.top = top;
  if (probe.Strike(stroke) != physics::StrokeError::kNone) return std::nullopt;
  for (double t = 0; t < kLongestApproach && !probe.AtRest(); t += kContactWait) {
    probe.Advance(kContactWait);
    for (const physics::Event& e : probe.Events()) {
      // Cushion contacts are passed over; with two balls present, a ball contact can only be the
      // pair meeting.
      if (e.kind != physics::Event::Kind::kBall) continue;
      const physics::Vec3 v = probe.State(ball).velocity;
      const double length = std::sqrt(v.x * v.x + v.z * v.z);
      // Without speed along the cloth there is no direction to divide out.
      if (length <= 0) return std::nullopt;
      return Flat{v.x / length, v.z / length};
    }
    probe.ClearEvents();
  }
  return std::nullopt;
}

std::optional<std::vector<int>> PhysicsWorld::Probe(const StrokeRequest& stroke) const {
  physics::Simulation trial = simulation_;
  // Drops left over from before the stroke would otherwise be counted as this shot's.
  trial.ClearEvents();
  if (trial.Strike(StrokeOf(stroke)) != physics::StrokeError::kNone) return std::nullopt;
  constexpr double kLongestShot = 30;  // seconds; every shot of the soak came to rest in 12
  // Events are not cleared between these half-second steps, so the loop below sees the whole shot
  // at once.
  for (double t = 0; t < kLongestShot && !trial.AtRest(); t += 0.5) trial.Advance(0.5);
  std::vector<int> dropped;
  for (const physics::Event& e : trial.Events()) {
    if (e.kind == physics::Event::Kind::kPocket || e.kind == physics::Event::Kind::kFloor) {
      dropped.push_back(e.a);
    }
  }
  // An empty list means nothing dropped, while nullopt means the stroke was refused. The cue ball
  // is listed as 0 if it falls.
  return dropped;
}

namespace {

Flat Heading(const physics::Vec3& v) {
  const double length = std::sqrt(v.x * v.x + v.z * v.z);
  // Written as a negation so that NaN also ends in the zero vector.
  if (!(length > 0)) return {};
  return {v.x / length, v.z / length};
}

}  // namespace

// The motion is worked out contact by contact, so a copy advanced to just past the contact's own
// time holds the two balls as they leave it, whatever steps found that time.
std::optional<FirstContact> PhysicsWorld::TraceFirstContact(const StrokeRequest& stroke) const {
  physics::Simulation trial = simulation_;
  trial.ClearEvents();
  if (trial.Strike(StrokeOf(stroke)) != physics::StrokeError::kNone) return std::nullopt;
  // Kept from just after the stroke, because the search below runs past the contact. A contact at
  // 0.313 s is noticed by the step ending at 0.32 s; the replay from here stops a nanosecond after
  // 0.313 s.
  const physics::Simulation struck = trial;
  std::optional<physics::Event> first;
  for (double t = 0; t < kLongestApproach && !first && !trial.AtRest(); t += kContactWait) {
    trial.Advance(kContactWait);
    for (const physics::Event& e : trial.Events()) {
      // Contacts between other balls don't count; the cue ball has to be the event's first party.
      if (e.a == 0) {
        first = e;
        break;
      }
    }
    trial.ClearEvents();
  }
  if (!first) return std::nullopt;
  if (first->kind != physics::Event::Kind::kBall && first->kind != physics::Event::Kind::kCushion)
    return std::nullopt;
  constexpr double kJustAfter = 1e-9;  // seconds
  physics::Simulation at = struck;
  at.Advance(first->t + kJustAfter);
  const physics::BallState cue = at.State(0);
  FirstContact met;
  met.cue_at = {cue.position.x, cue.position.z};
  // After a cushion only the cue ball's place is filled in; the ball and the headings keep their
  // defaults.
  if (first->kind == physics::Event::Kind::kCushion) return met;
  met.ball = first->b;
  met.object_heading = Heading(at.State(first->b).velocity);
  met.cue_heading = Heading(cue.velocity);
  return met;
}

double PhysicsWorld::AimAllowingThrow(int ball, Flat target, double cue_angle, double speed,
                                      double top) const {
  // The negated test turns away a NaN speed as well as zero.
  if (!simulation_.OnTable(0) || !simulation_.OnTable(ball) || !(speed > 0)) return cue_angle;
  const physics::Vec3 object = simulation_.State(ball).position;
  const Flat wanted{target.x - object.x, target.z - object.z};
  // Secant steps on the error of the departure, starting from the geometric aim.
  double angle = cue_angle;
  std::optional<double> last_angle, last_error;
  for (int i = 0; i < kAimIterations; ++i) {
    const auto departure = Departure(ball, angle, speed, top);
    // A stroke that misses gives no error to correct, so the caller's own angle is returned, not a
    // half-corrected one.
    if (!departure) return cue_angle;
    const double error = SignedAngle(wanted, *departure);
    if (std::abs(error) < kAimTolerance) break;
    // Near a full hit the departure turns about twice as fast as the cue; a first guess.
    double slope = -2;
    // From the second round the slope is measured. If the angle rose by 0.005 and the error fell
    // from 0.01 to 0.001, the slope is -1.8.
    if (last_angle && last_error && angle != *last_angle) {
      slope = (error - *last_error) / (angle - *last_angle);
    }
    // Dividing by a flat slope would fail, so the angle reached so far stands.
    if (slope == 0) break;
    last_angle = angle;
    last_error = error;
    // An error of 0.01 with the first slope of -2 raises the angle by 0.005.
    angle -= error / slope;
  }
  // The round trip through a direction brings the angle back into (0, 2 pi]: -0.1 becomes about
  // 6.183.
  return AngleOf(DirectionOf(angle));
}

}  // namespace engine::table
