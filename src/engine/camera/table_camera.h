#pragma once
// Where the table is seen from, the view from above (camera type 2), and the blend between two
// views.

#include <glm/glm.hpp>
#include <optional>

namespace engine::camera {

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
// Where a table point lands on the frame in normalised device units: x right and y up, -1 to 1
// across the frame. Nothing for a point level with or behind the eye.
std::optional<glm::vec2> ProjectToDevice(const CameraPose& pose, glm::vec3 point, float aspect);
// The pixel (origin top left) a table point lands on, for a frame of width x height.
glm::vec2 ProjectToPixel(const CameraPose& pose, glm::vec3 point, int width, int height);

// The point of the level plane at `height` over the cloth that a point of the frame shows, in
// normalised device units: the exact inverse of the projection, lens shift and aspect included.
// Nothing where the plane does not lie ahead of the eye there (at or above its horizon).
std::optional<glm::dvec3> PointOnLevel(const CameraPose& pose, glm::dvec2 device, float aspect,
                                       double height);

// A screen point (y upward, origin at the bottom left, as touches come) of a screen of `size`
// in normalised device units, and back.
glm::dvec2 DeviceOfScreen(glm::dvec2 screen, glm::dvec2 size);
glm::dvec2 ScreenOfDevice(glm::dvec2 device, glm::dvec2 size);

}  // namespace engine::camera
