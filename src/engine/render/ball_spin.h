#pragma once
// Each ball's orientation, turned frame by frame by the angular velocity the physics reports, so
// that a ball rolls, screws back and spins on the spot as it really does.

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/simulation.h"

namespace engine::render {

class BallSpin {
 public:
  BallSpin();
  // Turns every ball by its spin over `dt` seconds (spin in rad/s, world axes).
  void Advance(const physics::Simulation& simulation, double dt);
  void Turn(int ball, glm::vec3 spin, float dt);
  // From the ball's own frame to the table's.
  glm::mat3 Orientation(int ball) const;

 private:
  std::array<glm::quat, physics::kBallCount> orientation_;
};

}  // namespace engine::render
