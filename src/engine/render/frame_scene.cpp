/*
 * Takes a snapshot of the table for the renderer; the match's version builds on the simulation's
 * and adds the cue and aim. Neither sets a target area.
 */
#include "engine/render/frame_scene.h"

namespace engine::render {
namespace {

// Below this a ball is deep in a pocket and out of sight.
constexpr double kGoneBelow = -12;

}  // namespace

FrameScene SceneOf(const physics::Simulation& simulation, const BallSpin& spin) {
  FrameScene scene;
  for (int ball = 0; ball < physics::kBallCount; ++ball) {
    const physics::Vec3 p = simulation.State(ball).position;
    BallDraw& draw = scene.balls[static_cast<std::size_t>(ball)];
    // A falling ball stays visible until it is 12 units down.
    draw.shown = simulation.OnTable(ball) && p.y > kGoneBelow;
    draw.centre = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    draw.orientation = spin.Orientation(ball);
  }
  scene.cue.cue_shown = false;
  return scene;
}

FrameScene SceneOf(const table::MatchTable& match, const BallSpin& spin) {
  FrameScene scene = SceneOf(match.World().Simulation(), spin);
  scene.cue = match.Service().View();
  if (scene.cue.aim_line) scene.aim = match.Service().CurrentAim();
  // Must follow the copy of the view, which would overwrite it.
  if (match.Service().ShotRunning()) scene.cue.cue_shown = false;
  return scene;
}

}  // namespace engine::render
