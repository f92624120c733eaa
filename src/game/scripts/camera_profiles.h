/*
 * Gathers the lens values and four camera set-ups, one for each camera kind used here, in a single
 * compile-time constant.
 */
#pragma once
// The camera set-ups handed to the camera service at start-up.

#include "platform/camera.h"

namespace game {

// `inline` lets every file that includes this share one object. The trackball's starting theta,
// 0.3, has to lie between mintheta and maxtheta, here 0.2 and 1.2.
inline constexpr platform::CameraProfiles CameraProfiles{
    .mass = 10,
    .radius = 1,
    .fov = 0.5,
    .fov2 = 1.0471666666666668,  // about 60 degrees
    .near_plane = 1,
    .far_plane = 8000,
    .camera_normal = {.type = platform::CameraKind::kFixed,
                      .pos = {90, 300, 0},
                      .focus = {0, 0, 0}},
    .camera_trackball = {.type = platform::CameraKind::kTrackball,
                         .theta = 0.3,
                         .mintheta = 0.2,
                         .maxtheta = 1.2,
                         .phi = 0,
                         .mindist = 50,
                         .maxdist = 350},
    .camera_trackpoint = {.type = platform::CameraKind::kTrackPoint, .pos = {0, 0, 0}, .dist = 300},
    .camera_point = {.type = platform::CameraKind::kPoint, .pos = {0, 0, 0}, .dist = 300},
};

}  // namespace game
