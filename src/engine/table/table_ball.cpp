/*
 * Keeps a ball's number, reset point and removal mark, while its position lives in the shared
 * world under that number.
 */
#include "engine/table/table_ball.h"

namespace engine::table {

void TableBall::SetNumber(int number) {
  if (number == number_) return;
  const BallLayout balls = world_.OnTable();
  const auto here = balls.find(number_);
  if (here != balls.end()) {
    // The old number must leave first, or it would block its own spot.
    world_.Remove(number_);
    world_.PlaceAtRest(number, here->second);
  }
  number_ = number;
}

platform::Position TableBall::GetPosition() const {
  return world_.PositionOf(number_);
}

void TableBall::SetPosition(const platform::Position& position) {
  world_.PlaceAtRest(number_, {position[0], position[2]});
}

void TableBall::ReturnToResetPoint() {
  marked_ = false;
  state_ = platform::BallState::kOnTable;
  SetPosition(reset_point_);
}

bool TableBall::RemoveIfMarked() {
  if (!marked_) return false;
  // Spending the mark makes a second call return false.
  marked_ = false;
  world_.Remove(number_);
  return true;
}

}  // namespace engine::table
