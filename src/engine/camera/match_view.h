#pragma once
// The views the match camera moves between, as plain functions of the table: behind the cue at a
// distance that keeps a shot's points in the frame, the close-up of the stroke, and the raised
// view that watches the balls run.

#include <glm/glm.hpp>
#include <vector>

#include "engine/camera/table_camera.h"
#include "engine/table/shot_geometry.h"

namespace engine::camera {

// How far behind the cue ball the view stands, table units: while aiming, and in the close-up of
// the stroke, which goes `close_share` (0 to 1) of the way from the aiming view's framing to its
// own where a shot allows no more.
struct CueDistances {
  float aiming = 0;
  float close_up = 0;
  float close_share = 1;
};

// Where the view behind the cue stands: round the cue ball, along the cue's heading (direction
// (cos h, sin h) in (x, z)), at `distances`; `close_up` 0 to 1 eases toward the stroke's
// close-up, `raised` 0 to 1 toward the view over the running balls.
struct CueViewPlace {
  glm::vec3 cue_ball{0};
  glm::vec2 cloth_half{50, 100};  // the playing area's half width and half length
  double heading = 0;
  CueDistances distances;
  float close_up = 0;
  float raised = 0;
};

// What a shot needs on screen: the cue ball, where it meets the first ball, that ball and the
// path it leaves on up to the cushion, where the pocket is.
std::vector<glm::vec3> ShotPoints(glm::vec3 cue_ball, const table::AimLines& aim,
                                  glm::vec3 object_ball, float half_width, float half_length);

// The least distances behind the cue ball from which every point is in the frame with a margin,
// below the match's cards: aiming, and in the close-up, which also keeps the tip of the cue in
// sight at a full pull-back. Aiming never comes so near that the cue ball fills the view.
CueDistances FittingDistances(glm::vec3 cue_ball, glm::vec2 cloth_half, double heading,
                              const std::vector<glm::vec3>& points, float aspect);

CameraPose CueViewPose(const CueViewPlace& place, float aspect);

}  // namespace engine::camera
