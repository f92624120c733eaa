#pragma once
// Everything that changes from frame to frame on the table: the balls, the cue and its lines.
// Filled from the physics or the match table, then handed to the renderer.

#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/simulation.h"
#include "engine/render/ball_spin.h"
#include "engine/table/cue_ball_service.h"
#include "engine/table/match_table.h"

namespace engine::render {

struct BallDraw {
  bool shown = false;
  glm::vec3 centre{0};
  glm::mat3 orientation{1};
};

// A lesson's target: a ring on the cloth round a table point.
struct TargetArea {
  glm::vec2 centre{0};  // table x, z
  float radius = 0;     // table units
};

struct FrameScene {
  std::array<BallDraw, physics::kBallCount> balls;
  table::CueView cue;
  std::optional<table::AimLines> aim;  // drawn when cue.aim_line is on
  std::optional<TargetArea> target_area;
};

// The balls of a simulation, a ball that has come to rest in a pocket left out.
FrameScene SceneOf(const physics::Simulation& simulation, const BallSpin& spin);
// The balls, the cue and the lines of a match.
FrameScene SceneOf(const table::MatchTable& match, const BallSpin& spin);

}  // namespace engine::render
