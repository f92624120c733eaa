#pragma once
// Where the table is seen from, the view from above (camera type 2), and the blend between two
// views.

#include <glm/glm.hpp>

namespace engine::render {

struct CameraPose {
  glm::vec3 eye{0, 200, 0};
  glm::vec3 target{0, 0, 0};
  glm::vec3 up{1, 0, 0};
  float fov_y = 0.7f;  // radians
  // Where the line of sight lands on the frame, in normalised device units, as a lens shifted off
  // its axis puts it: the view from above keeps looking straight down while the table sits below
  // the match's cards.
  glm::vec2 shift{0};
};

// Straight down on the whole table with its rails, the long axis across the screen and the head
// on the left; the top kCardsShare of the frame is left to the match's cards. aspect is width
// over height.
CameraPose AboveTable(float aspect);
constexpr float kCardsShare = 0.125f;  // 90 px of a 720 px frame

// t = 0 gives a, 1 gives b.
CameraPose Blend(const CameraPose& a, const CameraPose& b, float t);

glm::mat4 ViewMatrix(const CameraPose& pose);
glm::mat4 ProjectionMatrix(const CameraPose& pose, float aspect);
// The pixel (origin top left) a table point lands on, for a frame of width x height.
glm::vec2 ProjectToPixel(const CameraPose& pose, glm::vec3 point, int width, int height);

}  // namespace engine::render
