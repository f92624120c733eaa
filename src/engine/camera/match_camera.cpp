#include "engine/camera/match_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/match_view.h"
#include "engine/camera/profile_camera.h"

namespace engine::camera {
namespace {

// Time constants of the parts of the view behind the cue, seconds: it turns with the cue almost
// at once, follows the cue ball a little softer, and takes its time to widen or close in.
constexpr double kTurnLag = 0.06, kFollowLag = 0.1, kDistanceLag = 0.35;
// Seconds for the whole of a blend.
constexpr double kCloseUpIn = 0.45, kCloseUpOut = 0.35;
constexpr double kRaiseIn = 0.9, kRaiseOut = 0.8;
constexpr double kModeChange = 0.7;

double Approach(double value, double goal, double dt, double lag) {
  return goal + (value - goal) * std::exp(-dt / lag);
}

// Moves toward `goal` at a full step in `seconds`.
float Toward(float value, float goal, double dt, double seconds) {
  const auto step = static_cast<float>(dt / seconds);
  return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

double Wrapped(double angle) {
  constexpr double kTau = 2 * std::numbers::pi;
  angle = std::fmod(angle, kTau);
  if (angle > std::numbers::pi) angle -= kTau;
  if (angle < -std::numbers::pi) angle += kTau;
  return angle;
}

float Eased(float t) {
  return t * t * (3 - 2 * t);
}

glm::vec3 V(const platform::Position& p) {
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

}  // namespace

void MatchCamera::Update(const table::MatchTable& match, const CameraDirector& director,
                         float aspect, double dt) {
  dt = std::isfinite(dt) ? std::max(dt, 0.0) : 0.0;
  Follow(match, aspect, dt);
  const Mode mode = director.Active()                         ? Mode::kDirected
                    : match.Service().View().camera_type == 2 ? Mode::kAbove
                                                              : Mode::kBehind;
  CameraPose view;
  if (mode == Mode::kDirected) {
    view = Directed(director);
  } else {
    directed_ = nullptr;
    view = mode == Mode::kAbove ? AboveTable(aspect)
                                : CueViewPose({cue_ball_, cloth_half_, heading_, distances_,
                                               Eased(close_up_), Eased(raised_)},
                                              aspect);
  }
  // The director blends its own profile in; the player's types blend here.
  if (mode != mode_ && !snap_ && mode != Mode::kDirected) {
    change_from_ = pose_;
    change_elapsed_ = 0;
  }
  mode_ = mode;
  change_elapsed_ = snap_ ? kModeChange : change_elapsed_ + dt;
  pose_ = mode == Mode::kDirected || change_elapsed_ >= kModeChange
              ? view
              : Blend(change_from_, view, static_cast<float>(change_elapsed_ / kModeChange));
  snap_ = false;
}

void MatchCamera::Follow(const table::MatchTable& match, float aspect, double dt) {
  const table::CueBallService& service = match.Service();
  // While a finger carries the ball in hand the view holds still, or the cloth would slide away
  // under the finger; once the ball is put down the view moves behind it.
  if (service.DraggingInHand() && !snap_) return;
  const table::CueView& view = service.View();
  const bool running = service.ShotRunning();
  const glm::vec3 cue_ball = V(service.GetPosition());
  const physics::TableGeometry& table = match.World().Simulation().Table();
  cloth_half_ = {static_cast<float>(table.half_width), static_cast<float>(table.half_length)};
  const glm::vec2 half = cloth_half_;
  CueDistances distance = distances_;
  if (!running) {
    const table::AimLines aim = service.CurrentAim();
    const glm::vec3 object = aim.ball > 0 ? V(match.World().PositionOf(aim.ball)) : cue_ball;
    distance =
        FittingDistances(cue_ball, half, view.cue_angle,
                         ShotPoints(cue_ball, aim, object, static_cast<float>(table.half_width),
                                    static_cast<float>(table.half_length)),
                         aspect);
  }
  // The close-up is a setting: with it on, the view closes in while a stroke is drawn back.
  const float close_up = view.close_up && view.pull_back > 0 && !running ? 1.0f : 0.0f;
  const float raised = running ? 1.0f : 0.0f;
  if (snap_) {
    cue_ball_ = cue_ball;
    heading_ = view.cue_angle;
    distances_ = distance;
    close_up_ = close_up;
    raised_ = raised;
    return;
  }
  cue_ball_ = glm::mix(cue_ball, cue_ball_, static_cast<float>(std::exp(-dt / kFollowLag)));
  heading_ = view.cue_angle + Wrapped(heading_ - view.cue_angle) * std::exp(-dt / kTurnLag);
  const auto ease = [&](float& value, float goal) {
    value = static_cast<float>(Approach(value, goal, dt, kDistanceLag));
  };
  ease(distances_.aiming, distance.aiming);
  ease(distances_.close_up, distance.close_up);
  ease(distances_.close_share, distance.close_share);
  close_up_ = Toward(close_up_, close_up, dt, close_up > close_up_ ? kCloseUpIn : kCloseUpOut);
  raised_ = Toward(raised_, raised, dt, raised > raised_ ? kRaiseIn : kRaiseOut);
}

CameraPose MatchCamera::Directed(const CameraDirector& director) {
  const CameraSubject subject{cue_ball_, heading_, 0};
  const platform::CameraProfile* active = director.Active();
  // A profile coming in, or the same one again, blends from what is on screen now.
  if (active != directed_ || director.Blend() < directed_blend_) {
    directed_from_ = snap_ ? PoseOfProfile(*active, subject) : pose_;
  }
  directed_ = active;
  directed_blend_ = director.Blend();
  if (snap_) directed_from_ = PoseOfProfile(*active, subject);
  return *DirectedPose(director, directed_from_, subject);
}

}  // namespace engine::camera
