#include "engine/camera/match_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/table_sizes.h"

namespace engine::camera {
namespace {

// A view behind the cue: the eye stands `pitch` up from the cloth as seen from the cue ball and
// looks down the line of the shot, tilted so that the cue ball sits `below` under the middle of
// the frame with the table opening out above it.
struct Framing {
  float pitch;  // radians
  float below;  // radians
  float fov_y;  // radians
};
// Aiming: high enough to read the lie of the balls, as a player bent over the shot cannot.
constexpr Framing kAiming{0.95f, 0.26f, 0.66f};
// The stroke: down by the cue ball, the object ball still in sight ahead.
constexpr Framing kCloseUp{0.36f, 0.04f, 0.7f};
// The balls running: over the middle of the table, looking at it whole.
constexpr Framing kRaised{0.92f, 0.0f, 0.66f};
// Aiming stays this far off, table units: the cue ball then is under 45 px across in a 720 px
// frame, and the view takes in the table round the shot.
constexpr float kNearest = 110, kFarthest = 260;
constexpr float kCloseNearest = 34;
constexpr float kStep = 2;  // table units
constexpr float kCloseShareStep = 0.125f;
// Where the frame must hold the shot's points, in normalised device units: the top is left to
// the match's cards and clock.
constexpr float kMarginX = 0.88f, kBottom = -0.92f, kTop = 0.68f;
// The table with its rails, which the raised view keeps whole.
constexpr float kTableHalfX = 62, kTableHalfZ = 112;

constexpr float kSteepest = 1.3f;     // radians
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

// With the cue ball near the rail behind it, the eye looks down steeply enough for the cushion
// to hide none of the cue ball.
Framing OverTheRail(Framing f, glm::vec3 cue_ball, glm::vec2 cloth_half, double heading) {
  const glm::vec3 back = -Along(heading);
  const float to_rail =
      std::max(ToRail({cue_ball.x, cue_ball.z}, {back.x, back.z}, cloth_half), 0.5f * cue_ball.y);
  const float clear = std::atan((kCushionTop + kOverCushion - cue_ball.y) / to_rail);
  f.pitch = std::min(std::max(f.pitch, clear), kSteepest);
  return f;
}

Framing Mixed(const Framing& a, const Framing& b, float t) {
  return {glm::mix(a.pitch, b.pitch, t), glm::mix(a.below, b.below, t),
          glm::mix(a.fov_y, b.fov_y, t)};
}

CameraPose Behind(glm::vec3 focus, double heading, float distance, const Framing& f) {
  const glm::vec3 dir = Along(heading);
  const glm::vec3 up{0, 1, 0};
  CameraPose pose;
  pose.up = up;
  pose.fov_y = f.fov_y;
  pose.eye = focus + (up * std::sin(f.pitch) - dir * std::cos(f.pitch)) * distance;
  const float look = f.pitch - f.below;  // down from level
  pose.target = pose.eye + (dir * std::cos(look) - up * std::sin(look)) * distance;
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

CueDistances FittingDistances(glm::vec3 cue_ball, glm::vec2 cloth_half, double heading,
                              const std::vector<glm::vec3>& points, float aspect) {
  CueDistances d;
  d.aiming = Fit(cue_ball, heading, OverTheRail(kAiming, cue_ball, cloth_half, heading), points,
                 aspect, kNearest, kFarthest);
  std::vector<glm::vec3> stroke = points;
  stroke.push_back(cue_ball - Along(heading) * (cue_ball.y + kCueGap + kCuePullBackReach));
  // As close as the shot allows: when the whole close-up cannot hold it (a long shot, a cue ball
  // against the rail) the stroke goes only part of the way down from aiming.
  for (float share = 1; share > 0; share -= kCloseShareStep) {
    const Framing f = OverTheRail(Mixed(kAiming, kCloseUp, share), cue_ball, cloth_half, heading);
    const float near = glm::mix(kNearest, kCloseNearest, share);
    const float fitted = Fit(cue_ball, heading, f, stroke, aspect, near, d.aiming);
    if (fitted < d.aiming) {
      d.close_up = fitted;
      d.close_share = share;
      return d;
    }
  }
  d.close_up = d.aiming;
  d.close_share = 0;
  return d;
}

CameraPose CueViewPose(const CueViewPlace& place, float aspect) {
  const float c = std::clamp(place.close_up, 0.0f, 1.0f);
  const CueDistances& d = place.distances;
  const Framing f = OverTheRail(Mixed(kAiming, kCloseUp, c * std::clamp(d.close_share, 0.0f, 1.0f)),
                                place.cue_ball, place.cloth_half, place.heading);
  const float distance =
      glm::mix(std::max(d.aiming, kNearest), std::max(d.close_up, kCloseNearest), c);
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

}  // namespace engine::camera
