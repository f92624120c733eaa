#pragma once
// An object ball on the table: the ball object the game numbers, places, resets and takes off,
// kept in the table's physics.

#include "engine/table/table_world.h"
#include "platform/table.h"

namespace engine::table {

class TableBall final : public platform::BallObject {
 public:
  TableBall(TableWorld& world, int number) : world_(world), number_(number) {}

  int Number() const override { return number_; }
  // A ball renumbered before it is placed takes its new number on the table.
  void SetNumber(int number) override;
  bool IsCueBall() const override { return number_ == 0; }
  platform::Position GetPosition() const override;
  // A ball that would land on another or off the cloth stays where it is.
  void SetPosition(const platform::Position& position) override;
  void SetResetPoint(const platform::Position& position) override { reset_point_ = position; }
  void ReturnToResetPoint() override;
  void SetState(platform::BallState state) override { state_ = state; }
  platform::BallState State() const { return state_; }
  // The ball leaves the table when the frame ends (RemoveIfMarked).
  void MarkForRemoval() override { marked_ = true; }
  bool RemoveIfMarked();
  // Back to a ball not yet placed: on the table, not marked.
  void Reset() {
    state_ = platform::BallState::kOnTable;
    marked_ = false;
  }
  void SetBody(const platform::BallBody& body) override { world_.SetBody(number_, body); }
  void SetBlockingSurface(const platform::BlockingSurface& s) override {
    world_.SetBlockingSurface(number_, s);
  }
  void SetFloor(const platform::FloorSurface& floor) override { world_.SetFloor(number_, floor); }

 private:
  TableWorld& world_;
  int number_;
  platform::Position reset_point_{};
  platform::BallState state_ = platform::BallState::kOnTable;
  bool marked_ = false;
};

}  // namespace engine::table
