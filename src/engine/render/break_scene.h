#pragma once
// A racked table and a seeded break on it, played through the physics frame by frame: what the
// preview pictures and the benchmark draw.

#include <cstdint>

#include "engine/physics/simulation.h"
#include "engine/render/ball_spin.h"
#include "engine/render/frame_scene.h"

namespace engine::render {

class BreakScene {
 public:
  explicit BreakScene(std::uint32_t seed = 1);

  // Strikes the break and plays it on by `seconds` in frames of `frame` seconds.
  void PlayBreak(double seconds, double frame = 1.0 / 60);
  // Plays on by one frame once the break is struck.
  void Step(double frame);
  // Plays the break on by `seconds`, then leaves its balls at rest where they are, the cue ball
  // back on the head spot if it went down, and the cue aimed at the nearest ball it can hit
  // straight, as a turn in the middle of a game shows them.
  void RestAfter(double seconds);
  bool Struck() const { return struck_; }

  // The rack with the cue aimed at its apex and the aim line shown; the moving balls after.
  FrameScene Scene() const;
  glm::vec3 CueBallStart() const { return cue_start_; }
  double CueAngle() const { return cue_angle_; }
  const physics::Simulation& Simulation() const { return simulation_; }

 private:
  physics::Simulation simulation_;
  BallSpin spin_;
  glm::vec3 cue_start_{0};
  double cue_angle_ = 0;
  double speed_ = 0;
  bool struck_ = false;
};

}  // namespace engine::render
