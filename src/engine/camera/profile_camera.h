#pragma once
// Camera poses from the game's camera set-ups: each kind of profile placed about a target (the
// cue ball) and the heading of the shot, and the director's active profile blended in.

#include <optional>

#include "engine/camera/camera_director.h"
#include "engine/camera/table_camera.h"
#include "platform/camera.h"

namespace engine::camera {

// Where the target is and which way the shot points: heading as the cue counts it, direction
// (cos h, sin h) in (x, z). fov_y: the set-ups' field of view, radians; 0 keeps the default.
struct CameraSubject {
  glm::vec3 target{0};
  double heading = 0;
  double fov_y = 0;
};

// The pose of one profile. Offsets of the local kinds turn with the heading: +x of an offset is
// along the shot, +z to its right.
CameraPose PoseOfProfile(const platform::CameraProfile& profile, const CameraSubject& subject);

// What the director shows: its active profile, blended in from `before` (the pose on screen when
// it was activated) as far as the blend has gone; nothing while the match camera is in use.
std::optional<CameraPose> DirectedPose(const CameraDirector& director, const CameraPose& before,
                                       const CameraSubject& subject);

}  // namespace engine::camera
