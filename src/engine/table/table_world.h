#pragma once
// What the cue-ball service needs of the table's physics: balls placed at rest, a stroke, time
// advanced, and what happened meanwhile.

#include <optional>
#include <vector>

#include "engine/table/shot_geometry.h"
#include "platform/table.h"

namespace engine::table {

struct WorldEvent {
  enum class Kind { kBall, kCushion, kPocket, kFloor };
  double t = 0;  // seconds since the stroke
  Kind kind = Kind::kBall;
  int a = 0;  // the ball (the first ball of a ball contact)
  int b = 0;  // the other ball of a contact, or the pocket 1 to 6
};

// A stroke as the physics takes it: ball 0 leaves along `direction` at `speed` (table units a
// second),
// struck `side` (right positive) and `top` (up positive) ball radii off its centre.
struct StrokeRequest {
  Flat direction;
  double speed = 0;
  double side = 0;
  double top = 0;
};

// The first thing a stroke meets, played on a copy of the table: where the cue ball's centre is at
// that moment, the ball it met (0 for a cushion), and, after a ball, the directions in which the
// two balls leave the contact, throw, squirt and swerve included.
struct FirstContact {
  Flat cue_at;
  int ball = 0;
  Flat object_heading;  // unit
  Flat cue_heading;     // unit; zero when the cue ball stops dead
};

class TableWorld {
 public:
  virtual ~TableWorld() = default;
  virtual const TableShape& Shape() const = 0;
  // The balls still on the cloth, by number.
  virtual BallLayout OnTable() const = 0;
  // A ball's centre; the cloth is at y = 0.
  virtual platform::Position PositionOf(int ball) const = 0;
  // Puts a ball at rest on the cloth; false, and nothing changes, when it would overlap a ball or
  // leave the cloth.
  virtual bool PlaceAtRest(int ball, Flat where) = 0;
  virtual void Remove(int ball) = 0;
  virtual bool Strike(const StrokeRequest& stroke) = 0;
  // Advances by a frame; the events of that span are appended in order.
  virtual void Advance(double dt, std::vector<WorldEvent>& events) = 0;
  virtual bool AtRest() const = 0;
  // The speed in table units a second that a cue force gives the cue ball; 0 for a bad force.
  virtual double SpeedOfForce(double force) const = 0;
  // A cue angle that sends `ball` toward `target` although the contact throws it off the line of
  // centres, for a stroke of `speed` and `top`; the geometric angle on a table without friction.
  virtual double AimAllowingThrow(int /*ball*/, Flat /*target*/, double cue_angle, double /*speed*/,
                                  double /*top*/) const {
    return cue_angle;
  }
  // Plays a stroke on a copy of the table to rest and gives the balls that dropped, in order
  // (the cue ball is 0); nothing where no trial can be played.
  virtual std::optional<std::vector<int>> Probe(const StrokeRequest& /*stroke*/) const {
    return std::nullopt;
  }
  // Plays a stroke on a copy of the table up to the cue ball's first contact; nothing where no
  // trial can be played, or when the cue ball stops or drops before it meets anything.
  virtual std::optional<FirstContact> TraceFirstContact(const StrokeRequest& /*stroke*/) const {
    return std::nullopt;
  }
  // The three settings of a ball, as the game hands them over.
  virtual void SetBody(int ball, const platform::BallBody& body) = 0;
  virtual void SetBlockingSurface(int ball, const platform::BlockingSurface& surface) = 0;
  virtual void SetFloor(int ball, const platform::FloorSurface& floor) = 0;
};

}  // namespace engine::table
