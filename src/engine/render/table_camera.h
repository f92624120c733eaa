#pragma once
// Where the table is seen from: behind the cue (type 1, with a close-up at the stroke) or from
// above (type 2), and the blend between two views.

#include <glm/glm.hpp>

namespace engine::render {

struct CameraPose {
  glm::vec3 eye{0, 200, 0};
  glm::vec3 target{0, 0, 0};
  glm::vec3 up{1, 0, 0};
  float fov_y = 0.7f;  // radians
};

// The whole table with its rails, the long axis across the screen; aspect is width / height.
CameraPose AboveTable(float aspect);
// Low behind the cue ball along the cue, looking down the line of the shot; closer when
// `close_up`. cue_angle as the cue service counts it: direction (cos a, sin a) in (x, z).
CameraPose BehindCue(glm::vec3 cue_ball, double cue_angle, bool close_up);
// t = 0 gives a, 1 gives b.
CameraPose Blend(const CameraPose& a, const CameraPose& b, float t);

glm::mat4 ViewMatrix(const CameraPose& pose);
glm::mat4 ProjectionMatrix(const CameraPose& pose, float aspect);
// The pixel (origin top left) a table point lands on, for a frame of width x height.
glm::vec2 ProjectToPixel(const CameraPose& pose, glm::vec3 point, int width, int height);

}  // namespace engine::render
