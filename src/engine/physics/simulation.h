#pragma once
// The balls on the table and how they move: place them at rest, strike the cue ball, advance by
// any time step and read what happened. The motion is worked out event by event (each contact,
// each change from sliding to rolling to rest at its exact time), never frame by frame, so the
// same stroke from the same table gives the same bits whatever steps the caller advances by.
//
// Units: table units, seconds, radians; positions are ball centres (y = radius on the cloth).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/ball_fall.h"
#include "engine/physics/materials.h"
#include "engine/physics/motion.h"
#include "engine/physics/stroke.h"
#include "engine/physics/table_geometry.h"

namespace engine::physics {

constexpr int kBallCount = 16;  // 0 is the cue ball

struct Event {
  enum class Kind { kBall, kCushion, kPocket, kFloor };
  double t = 0;  // seconds since the stroke
  Kind kind = Kind::kBall;
  int a = 0;  // the ball; for a ball contact the lower number
  // kBall: the other ball; kCushion: the rail 1 to 4; kPocket: the pocket 1 to 6; kFloor: 0.
  int b = 0;
  double speed = 0;  // how fast the two closed, units a second (0 for a drop)
};

enum class PlaceError { kNone, kNoSuchBall, kNotFinite, kOffCloth, kOnBall, kBallsMoving };

class Simulation {
 public:
  explicit Simulation(const TableGeometry& table = StandardTable());

  const TableGeometry& Table() const { return table_; }

  // Puts a ball at rest with its centre over (x, z); refused when it would overlap another ball
  // or not stand on the cloth clear of the cushions and pockets. Balls may touch.
  PlaceError Place(int ball, double x, double z);
  void Remove(int ball);
  bool OnTable(int ball) const;

  // Each ball's settings; false, and nothing changes, for settings that are not valid.
  bool SetBody(int ball, const BallBody& body);
  bool SetCushion(int ball, const BlockingSurface& surface);
  bool SetFloor(int ball, const FloorSurface& floor);

  // Strikes the cue ball; the shot's clock starts at 0. Refused unless the cue ball is on the
  // table and everything is at rest. A shot starts from where the balls lie and nothing else:
  // what spin a ball still had in place is gone.
  StrokeError Strike(const Stroke& stroke);

  // Lets `seconds` pass. What happened meanwhile is added to Events() in order.
  void Advance(double seconds);
  const std::vector<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

  // No ball rolls, slides or falls any more. A ball may still spin in place, winding down as
  // time is advanced; that holds up neither the end of a shot nor the next stroke.
  bool AtRest() const;
  double Time() const { return clock_; }          // seconds since the stroke
  double RestTime() const { return rest_time_; }  // when the last ball stopped, once at rest

  // A ball as it is now. A ball that dropped into a pocket or off the table falls, bounces and
  // settles below the cloth; a ball removed keeps where it was.
  BallState State(int ball) const;
  Motion MotionOf(int ball) const;
  // The kinetic energy of the balls on the table, spin included, per unit of a ball's mass.
  double Energy() const;
  // How many events the shot has taken, contacts and changes of motion alike.
  std::int64_t Steps() const { return steps_; }

 private:
  struct Ball {
    bool on_table = false;
    bool falling = false;  // off the cloth, in `fall`
    Segment segment;
    Fall fall;
    BallSettings settings;
  };
  // The next thing that happens to a ball by itself or against the table.
  struct TableHit {
    double t;
    int kind;  // 0 cushion, 1 point, 2 drop into a pocket, 3 off the table
    int index;
  };

  void Run(double until);
  void Predict(int ball);
  // As Predict, leaving out one cushion, point or pocket (kind and index of a TableHit).
  void Predict(int ball, int skip_kind, int skip_index);
  void PredictPair(int a, int b);
  // A contact at time t: two balls (kind below 0), or ball a and table feature b of a kind.
  void Collide(double t, int a, int b, int kind);
  // The ball leaves the cloth: into pocket 1 to 6, or off the table for pocket 0.
  void Drop(double t, int ball, int pocket);
  void Settle(double t);

  TableGeometry table_;
  std::array<Ball, kBallCount> balls_{};
  std::array<std::array<double, kBallCount>, kBallCount> pair_time_{};
  std::array<TableHit, kBallCount> table_hit_{};
  std::vector<Event> events_;
  double clock_ = 0;  // the caller's time
  double now_ = 0;    // the time of the last event handled
  double rest_time_ = 0;
  std::int64_t steps_ = 0;
  bool moving_ = false;  // a ball rolls, slides or falls
};

}  // namespace engine::physics
