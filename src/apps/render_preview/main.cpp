// Renders the table of a room to a PNG without a window: racked, or some seconds into a break.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/camera/match_camera.h"
#include "engine/render/break_scene.h"
#include "engine/render/frame_target.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_file.h"
#include "engine/render/table_renderer.h"

namespace {

// Fills width and height as it reads them, so they may have changed even when the answer is false.
// Each side may be 1 to 8192 pixels: 8192x8192 passes and 9000x100 does not.
bool ParseSize(const std::string& text, int& width, int& height) {
  return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0 &&
         width <= 8192 && height <= 8192;
}

// Draws the frames of a fresh break, each finished before the next, and prints what they took.
void TimeBreak(engine::render::TableRenderer& renderer, const engine::render::FrameTarget& target,
               const engine::camera::CameraPose& pose, int frames) {
  constexpr double kFrame = 1.0 / 60;
  // The seed is fixed and not taken from --seed, so timings from different runs are of the same
  // break.
  engine::render::BreakScene scene(1);
  scene.PlayBreak(0);
  std::vector<double> ms, physics_ms;
  for (int i = 0; i < frames; ++i) {
    // One start serves both measurements: the first reading covers the physics step alone, the
    // second the step and the drawing together.
    const auto start = std::chrono::steady_clock::now();
    scene.Step(kFrame);
    physics_ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    target.Bind();
    renderer.Draw(scene.Scene(), pose, target.Width(), target.Height());
    target.FinishScene();
    // Waits until the GPU is done. Without it the clock would stop as soon as the commands were
    // queued, and the drawing would spill into a later frame's time.
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  // The quantiles below are read by index, so both lists must be sorted first.
  std::sort(ms.begin(), ms.end());
  std::sort(physics_ms.begin(), physics_ms.end());
  // Rounds the index down. For 100 frames, 0.5 gives 49.5 and reads entry 49, and 0.99 gives 98.01
  // and reads entry 98. The list must not be empty, which main ensures by timing only when the
  // count is above 0.
  const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
  std::printf("%d frames: median %.2f ms, p99 %.2f ms, worst %.2f ms (physics median %.2f ms)\n",
              frames, at(0.5), at(0.99), ms.back(), physics_ms[physics_ms.size() / 2]);
}

// How far the stroke of a close-up picture is drawn back, 0 to 1.
constexpr double kCloseUpPull = 0.6;

// The match camera's view of the scene's balls as they lie, the cue at the scene's angle.
engine::camera::CameraPose MatchView(const engine::render::BreakScene& scene, int camera,
                                     bool close_up, float aspect) {
  // A throwaway match, filled just far enough for the game's own camera to work out its view.
  engine::table::MatchTable match;
  const engine::physics::Simulation& simulation = scene.Simulation();
  for (int ball = 0; ball < engine::physics::kBallCount; ++ball) {
    // A ball that has left the table has no place worth copying, so it keeps the one a new
    // MatchTable gives it.
    if (!simulation.OnTable(ball)) continue;
    const engine::physics::Vec3 p = simulation.State(ball).position;
    // Ball 0 is the cue ball, which the match table keeps apart from the numbered ones.
    if (ball == 0) {
      match.Cue().SetPosition({p.x, p.y, p.z});
    } else {
      match.ObjectBall(ball).SetPosition({p.x, p.y, p.z});
    }
  }
  match.Service().TurnCueTo(scene.CueAngle(), 0);
  match.Service().SetCameraType(camera);
  match.Service().SetCloseUp(close_up);
  if (close_up) match.Service().SetPullBack(kCloseUpPull);
  engine::CameraDirector director;
  engine::camera::MatchCamera view;
  // The view gets a single Update, with no time passing, so it is told to snap first and does not
  // have to travel to its place over several frames.
  view.Snap();
  view.Update(match, director, aspect, 0);
  return view.Pose();
}

}  // namespace

// Draws one picture and, if asked, times a break afterwards. The exit status is 2 for a bad
// --size, and 1 when the context, the shaders or the PNG fail.
int main(int argc, char** argv) {
  CLI::App app{"Renders a room's table to a PNG."};
  std::string room = "taiqiushi", out, size = "1280x720";
  int camera = 2, level = 0;
  // Negative means not asked for, since 0 is a time one can ask for. The --rest option works the
  // same way.
  double break_seconds = -1;
  bool close_up = false;
  int timed_frames = 0;
  std::vector<float> eye, look;
  int pocket_call = 0, highlight = 0;
  bool in_hand = false;
  std::vector<float> target_area;
  app.add_option("--room", room, "the room, named as its scene folder");
  app.add_option("--camera", camera, "1 behind the cue, 2 from above")->check(CLI::Range(1, 2));
  app.add_option("--out", out, "the PNG to write")->required();
  app.add_option("--size", size, "WxH in pixels");
  app.add_option("--break", break_seconds, "seconds into a seeded break");
  double rest_seconds = -1;
  app.add_option("--rest", rest_seconds,
                 "a turn in mid-game: the balls of a seeded break this many seconds in, at rest, "
                 "the cue aimed at a ball");
  unsigned seed = 1;
  app.add_option("--seed", seed, "the break's seed");
  app.add_option("--level", level, "graphics level 0 to 2")->check(CLI::Range(0, 2));
  app.add_flag("--close-up", close_up, "the close-up of the stroke (camera 1)");
  app.add_option("--time", timed_frames, "also time this many frames of a break, in ms");
  app.add_option("--eye", eye, "a free camera's eye: x y z in table units")->expected(3);
  app.add_option("--look", look, "where the free camera looks: x y z")->expected(3);
  app.add_option("--pocket-call", pocket_call, "-1 every pocket marked, 1 to 6 one");
  app.add_option("--highlight", highlight, "the group ringed: 3 solids, 2 stripes, 4 the 8");
  app.add_flag("--in-hand", in_hand, "the cue ball in hand");
  app.add_option("--target", target_area, "a lesson's target ring: x z radius")->expected(3);
  CLI11_PARSE(app, argc, argv);

  int width = 0, height = 0;
  if (!ParseSize(size, width, height)) {
    std::fprintf(stderr, "bad --size %s: want WxH\n", size.c_str());
    return 2;
  }
  // Without a display, SDL is pointed at its offscreen driver. The final 0 keeps a driver that is
  // already set in the environment. This must come before the context is made, because SDL reads
  // the variable when its video starts.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto context = engine::render::GlContext::Create({width, height, false, "Baize preview"}, error);
  if (!context) {
    std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    // The renderer and the frame target live inside this block, so their GL objects are gone
    // before the context is.
    engine::render::TableRenderer renderer(engine::physics::StandardTable(), level);
    if (!renderer.Ready(error)) {
      std::fprintf(stderr, "shaders: %s\n", error.c_str());
      return 1;
    }
    renderer.SetRoom(room);
    engine::render::BreakScene scene(seed);
    // With both options given, --rest wins. With neither, the balls stay racked.
    if (rest_seconds >= 0) {
      scene.RestAfter(rest_seconds);
    } else if (break_seconds >= 0) {
      scene.PlayBreak(break_seconds);
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    engine::camera::CameraPose pose = MatchView(scene, camera, close_up, aspect);
    // The free camera needs both points; with just one of them the match camera's view stays. The
    // up direction is set again too, because the one in the pose belongs to the view being
    // replaced.
    if (eye.size() == 3 && look.size() == 3) {
      pose.eye = {eye[0], eye[1], eye[2]};
      pose.target = {look[0], look[1], look[2]};
      pose.up = {0, 1, 0};
    }
    // Made after the renderer, because the samples and the edge smoothing come from the settings
    // the renderer holds.
    engine::render::FrameTarget target(width, height, renderer.Settings().samples,
                                       renderer.Settings().smooth_edges);
    target.Bind();
    // A copy, so the marks, rings and target set below go into this picture and leave the break
    // scene as it is.
    engine::render::FrameScene frame = scene.Scene();
    frame.cue.pocket_marker = pocket_call;
    frame.cue.highlight_side = highlight;
    frame.cue.in_hand = in_hand;
    if (target_area.size() == 3) {
      frame.target_area =
          engine::render::TargetArea{{target_area[0], target_area[1]}, target_area[2]};
    }
    renderer.Draw(frame, pose, width, height);
    if (!engine::render::WritePng(out, width, height, target.ReadRgba(), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      // A failed write is remembered in the status but does not skip the timing below.
      status = 1;
    }
    // Comes after the PNG is written, because the timing draws its frames into the same target. It
    // uses the picture's pose but a break of its own, so the options for marks and rings do not
    // affect the times.
    if (timed_frames > 0) TimeBreak(renderer, target, pose, timed_frames);
  }
  return status;
}
