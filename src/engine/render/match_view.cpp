#include "engine/render/match_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/render/table_mesh.h"

namespace engine::render {
namespace {

// The view behind the cue: the eye `pitch` above the cue ball, looking at a point `ahead` times
// the distance up the line of the shot, so the cue ball sits low in the frame with the table
// opening out above it.
struct Framing {
  float pitch;  // radians
  float ahead;  // of the distance
  float fov_y;  // radians
};
constexpr Framing kAiming{0.5f, 1.0f, 0.78f};
constexpr Framing kCloseUp{0.28f, 0.15f, 0.8f};
constexpr Framing kRaised{1.02f, 0.0f, 0.78f};
constexpr float kCloseDistance = 46;  // holds the cue's tip at a full pull-back low in the frame
constexpr float kNearest = 80, kFarthest = 240, kStep = 4;  // table units
// Where the frame must hold the shot's points, in normalised device units: the top is left to
// the match's cards and clock.
constexpr float kMarginX = 0.88f, kBottom = -0.9f, kTop = 0.66f;
// The table with its rails, which the raised view keeps whole.
constexpr float kTableHalfX = 62, kTableHalfZ = 112;

constexpr float kSteepest = 1.25f;    // radians
constexpr float kOverCushion = 2.5f;  // the cue ball's centre clears the cushion by this much

glm::vec3 Along(double heading) {
  return {static_cast<float>(std::cos(heading)), 0, static_cast<float>(std::sin(heading))};
}

// How far along `heading` from `from` a point may go before it meets the edge of `half`.
float ToRail(glm::vec2 from, glm::vec2 heading, glm::vec2 half) {
  float t = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(heading[axis]) < 1e-6f) continue;
    const float wall = heading[axis] > 0 ? half[axis] : -half[axis];
    t = std::min(t, (wall - from[axis]) / heading[axis]);
  }
  return std::max(t, 0.0f);
}

// With the cue ball near the rail behind it, the eye stands out over the rail: it looks down
// steeply enough for the cushion to hide none of the cue ball.
Framing OverTheRail(Framing f, glm::vec3 cue_ball, glm::vec2 cloth_half, double heading) {
  const glm::vec3 back = -Along(heading);
  const float to_rail =
      std::max(ToRail({cue_ball.x, cue_ball.z}, {back.x, back.z}, cloth_half), 0.5f * cue_ball.y);
  const float clear = std::atan((kCushionTop + kOverCushion - cue_ball.y) / to_rail);
  f.pitch = std::min(std::max(f.pitch, clear), kSteepest);
  return f;
}

CameraPose Behind(glm::vec3 focus, double heading, float distance, const Framing& f) {
  const glm::vec3 dir = Along(heading);
  CameraPose pose;
  pose.up = {0, 1, 0};
  pose.fov_y = f.fov_y;
  pose.eye =
      focus - dir * (distance * std::cos(f.pitch)) + glm::vec3(0, distance * std::sin(f.pitch), 0);
  pose.target = focus + dir * (distance * f.ahead);
  return pose;
}

bool Holds(const CameraPose& pose, const std::vector<glm::vec3>& points, float aspect) {
  const glm::mat4 m = ProjectionMatrix(pose, aspect) * ViewMatrix(pose);
  for (const glm::vec3& p : points) {
    const glm::vec4 clip = m * glm::vec4(p, 1);
    if (clip.w <= 0) return false;
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    if (std::abs(x) > kMarginX || y < kBottom || y > kTop) return false;
  }
  return true;
}

float Fit(glm::vec3 focus, double heading, const Framing& f, const std::vector<glm::vec3>& points,
          float aspect, float from, float to) {
  for (float d = from; d < to; d += kStep) {
    if (Holds(Behind(focus, heading, d, f), points, aspect)) return d;
  }
  return to;
}

}  // namespace

std::vector<glm::vec3> ShotPoints(glm::vec3 cue_ball, const table::AimLines& aim,
                                  glm::vec3 object_ball, float half_width, float half_length) {
  const float y = cue_ball.y;
  std::vector<glm::vec3> points{
      cue_ball,
      {static_cast<float>(aim.cue_end.x), y, static_cast<float>(aim.cue_end.z)},
  };
  if (aim.ball <= 0) return points;
  points.push_back(object_ball);
  const glm::vec2 heading{static_cast<float>(aim.object_heading.x),
                          static_cast<float>(aim.object_heading.z)};
  const float radius = y;
  const glm::vec2 half{half_width - radius, half_length - radius};
  const glm::vec2 from{object_ball.x, object_ball.z};
  const glm::vec2 end = from + heading * ToRail(from, heading, half);
  points.push_back({end.x, y, end.y});
  return points;
}

float FittingDistance(glm::vec3 cue_ball, glm::vec2 cloth_half, double heading,
                      const std::vector<glm::vec3>& points, float aspect) {
  return Fit(cue_ball, heading, OverTheRail(kAiming, cue_ball, cloth_half, heading), points, aspect,
             kNearest, kFarthest);
}

CameraPose CueViewPose(const CueViewPlace& place, float aspect) {
  const float c = std::clamp(place.close_up, 0.0f, 1.0f);
  const Framing f = OverTheRail(
      {glm::mix(kAiming.pitch, kCloseUp.pitch, c), glm::mix(kAiming.ahead, kCloseUp.ahead, c),
       glm::mix(kAiming.fov_y, kCloseUp.fov_y, c)},
      place.cue_ball, place.cloth_half, place.heading);
  const float distance = glm::mix(std::max(place.distance, kNearest), kCloseDistance, c);
  const CameraPose aiming = Behind(place.cue_ball, place.heading, distance, f);
  const float r = std::clamp(place.raised, 0.0f, 1.0f);
  if (r <= 0) return aiming;
  const glm::vec3 centre{0, 0, 0};
  std::vector<glm::vec3> corners;
  for (float x : {-kTableHalfX, kTableHalfX}) {
    for (float z : {-kTableHalfZ, kTableHalfZ}) corners.push_back({x, 0, z});
  }
  const float whole = Fit(centre, place.heading, kRaised, corners, aspect, kNearest, 2 * kFarthest);
  return Blend(aiming, Behind(centre, place.heading, whole, kRaised), r);
}

}  // namespace engine::render
