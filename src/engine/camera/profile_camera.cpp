/*
 * Turns a camera profile and a subject (target point and shot heading) into a pose. PoseOfProfile
 * settles the lens and lift first, then places eye and target by the profile's kind, using Turned
 * for offsets in the shot's frame and Orbit for views round a point. DirectedPose computes the
 * active profile's pose afresh at each call, so a blend keeps following a subject that moves.
 */
#include "engine/camera/profile_camera.h"

#include <algorithm>
#include <cmath>

namespace engine::camera {
namespace {

constexpr float kDefaultLift = 0.35f;    // radians above the cloth for kinds that give none
constexpr float kDefaultDistance = 120;  // table units, for kinds that give none

glm::vec3 V(const platform::Vec3& v) {
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// An offset in the shot's frame (+x along the shot, +y up, +z to its right) in table space.
glm::vec3 Turned(glm::vec3 offset, double heading) {
  const glm::vec3 along{static_cast<float>(std::cos(heading)), 0,
                        static_cast<float>(std::sin(heading))};
  // The heading's direction turned a quarter in the cloth's plane: at heading 0 along is (1, 0, 0)
  // and right is (0, 0, 1).
  const glm::vec3 right{-along.z, 0, along.x};
  return along * offset.x + glm::vec3(0, offset.y, 0) + right * offset.z;
}

// A profile's own distance comes first, then the middle of its range, then the default, and a real
// range clamps the result. With a range of 50 to 150, dist 0 gives 100 and dist 200 gives 150.
float Distance(const platform::CameraProfile& p) {
  float d = p.dist > 0 ? static_cast<float>(p.dist) : 0;
  if (d <= 0 && p.maxdist > 0) d = static_cast<float>(p.mindist + p.maxdist) / 2;
  if (d <= 0) d = kDefaultDistance;
  if (p.maxdist > p.mindist)
    d = std::clamp(d, static_cast<float>(p.mindist), static_cast<float>(p.maxdist));
  return d;
}

// An orbit at `distance` round `centre`: `lift` above the cloth, `turn` round from behind the shot.
glm::vec3 Orbit(glm::vec3 centre, double heading, float distance, float lift, float turn) {
  // Turn 0 is straight behind the shot, a quarter turn is to its right.
  const glm::vec3 back = Turned({-std::cos(turn), 0, std::sin(turn)}, heading);
  // The lift splits the distance into a level and an upright part, so the eye stays at `distance`
  // from the centre: 120 at 0.35 radians is about 113 back and 41 up.
  return centre + back * (distance * std::cos(lift)) + glm::vec3(0, distance * std::sin(lift), 0);
}

}  // namespace

CameraPose PoseOfProfile(const platform::CameraProfile& p, const CameraSubject& subject) {
  CameraPose pose;
  pose.up = {0, 1, 0};
  if (subject.fov_y > 0) pose.fov_y = static_cast<float>(subject.fov_y);
  const glm::vec3 along = Turned({1, 0, 0}, subject.heading);
  // A theta of 0 counts as not given. The default that replaces it is clamped as well when the
  // profile has a range.
  float lift = p.theta != 0 ? static_cast<float>(p.theta) : kDefaultLift;
  if (p.maxtheta > p.mintheta) {
    lift = std::clamp(lift, static_cast<float>(p.mintheta), static_cast<float>(p.maxtheta));
  }
  switch (p.type) {
    case platform::CameraKind::kFixed:
      pose.eye = V(p.pos);
      pose.target = V(p.focus);
      break;
    case platform::CameraKind::kFixedLocalOffset:
      pose.eye = subject.target + Turned(V(p.pos_offset), subject.heading);
      pose.target = subject.target + Turned(V(p.focus_offset), subject.heading);
      break;
    case platform::CameraKind::kFixedPos:
      pose.eye = V(p.pos);
      pose.target = subject.target;
      break;
    case platform::CameraKind::kPov:
      pose.eye = subject.target + Turned(V(p.pos_offset), subject.heading);
      // The eye looks level along the shot, so the distance sets how far off the target lies and
      // not where the eye is.
      pose.target = pose.eye + along * Distance(p);
      break;
    case platform::CameraKind::kTrackball:
      pose.eye =
          Orbit(subject.target, subject.heading, Distance(p), lift, static_cast<float>(p.phi));
      pose.target = subject.target;
      break;
    case platform::CameraKind::kTrackPoint:
      pose.eye = Orbit(subject.target, subject.heading, Distance(p), lift, 0);
      pose.target = subject.target;
      break;
    case platform::CameraKind::kPoint:
      pose.eye = Orbit(V(p.pos), subject.heading, Distance(p), lift, 0);
      pose.target = V(p.pos);
      break;
  }
  // Straight down the view would leave `up` undefined: lean on the shot's heading then.
  const glm::vec3 view = pose.target - pose.eye;
  // The cross product's length grows with the view's length, so scaling the bound by it makes this
  // a test of angle, about 0.001 radians, at any distance.
  if (glm::length(glm::cross(view, pose.up)) < 1e-3f * glm::length(view)) pose.up = along;
  return pose;
}

std::optional<CameraPose> DirectedPose(const CameraDirector& director, const CameraPose& before,
                                       const CameraSubject& subject) {
  const platform::CameraProfile* active = director.Active();
  if (!active) return std::nullopt;
  const CameraPose to = PoseOfProfile(*active, subject);
  // Blend eases the share it gets: 0.25 moves the pose about 0.16 of the way.
  return Blend(before, to, static_cast<float>(director.Blend()));
}

}  // namespace engine::camera
