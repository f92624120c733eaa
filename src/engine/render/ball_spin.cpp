/*
 * Keeps one quaternion per ball and turns it each step by the spin the simulation holds at that
 * moment, taken as constant over the step.
 */
#include "engine/render/ball_spin.h"

namespace engine::render {

BallSpin::BallSpin() {
  // Racked with the number on top, each turned a little differently about the vertical.
  for (int ball = 0; ball < physics::kBallCount; ++ball) {
    const glm::quat up = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::quat yaw = glm::angleAxis(0.7f * static_cast<float>(ball), glm::vec3(0, 1, 0));
    // The yaw acts after the quarter turn that brings local +x to the top, so the number stays up.
    orientation_[static_cast<std::size_t>(ball)] = yaw * up;
  }
}

void BallSpin::Advance(const physics::Simulation& simulation, double dt) {
  for (int ball = 0; ball < physics::kBallCount; ++ball) {
    if (!simulation.OnTable(ball)) continue;
    const physics::Vec3 w = simulation.State(ball).spin;
    Turn(ball, {static_cast<float>(w.x), static_cast<float>(w.y), static_cast<float>(w.z)},
         static_cast<float>(dt));
  }
}

void BallSpin::Turn(int ball, glm::vec3 spin, float dt) {
  const float rate = glm::length(spin);
  // A zero spin must leave here, since its length divides below; NaN fails the test too.
  if (!(rate * dt > 1e-7f)) return;
  glm::quat& q = orientation_[static_cast<std::size_t>(ball)];
  // The new turn multiplies from the left because the spin is in world axes; normalising stops
  // rounding from building up.
  q = glm::normalize(glm::angleAxis(rate * dt, spin / rate) * q);
}

glm::mat3 BallSpin::Orientation(int ball) const {
  return glm::mat3_cast(orientation_[static_cast<std::size_t>(ball)]);
}

}  // namespace engine::render
