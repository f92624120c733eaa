#pragma once
// The table's physics behind the cue-ball service.

#include <optional>

#include "engine/physics/simulation.h"
#include "engine/table/table_world.h"

namespace engine::table {

// The shape the opponent's geometry works on, from the physics' table.
TableShape ShapeOf(const physics::TableGeometry& table);

class PhysicsWorld final : public TableWorld {
 public:
  explicit PhysicsWorld(const physics::TableGeometry& table = physics::StandardTable());

  const TableShape& Shape() const override { return shape_; }
  BallLayout OnTable() const override;
  platform::Position PositionOf(int ball) const override;
  bool PlaceAtRest(int ball, Flat where) override;
  void Remove(int ball) override { simulation_.Remove(ball); }
  bool Strike(const StrokeRequest& stroke) override;
  void Advance(double dt, std::vector<WorldEvent>& events) override;
  bool AtRest() const override { return simulation_.AtRest(); }
  double SpeedOfForce(double force) const override;
  double AimAllowingThrow(int ball, Flat target, double cue_angle, double speed,
                          double top) const override;
  std::optional<std::vector<int>> Probe(const StrokeRequest& stroke) const override;
  std::optional<FirstContact> TraceFirstContact(const StrokeRequest& stroke) const override;
  void SetBody(int ball, const platform::BallBody& body) override;
  void SetBlockingSurface(int ball, const platform::BlockingSurface& surface) override;
  void SetFloor(int ball, const platform::FloorSurface& floor) override;

  const physics::Simulation& Simulation() const { return simulation_; }

 private:
  // The direction in which `ball` leaves its first contact with the cue ball, alone on the table
  // with it, for a stroke at `cue_angle`; nothing when they do not meet.
  std::optional<Flat> Departure(int ball, double cue_angle, double speed, double top) const;

  physics::Simulation simulation_;
  TableShape shape_;
};

}  // namespace engine::table
