#include "engine/camera/table_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/table_sizes.h"

namespace engine::camera {
namespace {

constexpr float kNear = 1, kFar = 2000;  // table units
constexpr float kTopFov = 0.5f;          // radians: high and narrow, so the rails barely lean
// Round the table's rails, in frames: a little at the bottom and the sides, more under the
// cards so that their shadow falls on the floor.
constexpr float kBelowTable = 0.02f, kUnderCards = 0.03f, kBesideTable = 0.06f;

}  // namespace

CameraPose AboveTable(float aspect) {
  const float half_across = kTableOuterHalfWidth, half_along = kTableOuterHalfLength;
  // The share of the frame's height and width that the table may fill.
  const float tall = 1 - kCardsShare - kUnderCards - kBelowTable;
  const float wide = 1 - 2 * kBesideTable;
  const float t = std::tan(kTopFov / 2);
  // At height h over the rails the frame spans 2 h t units down and 2 h t aspect across.
  const float over_rails =
      std::max(2 * half_across / (tall * 2 * t), 2 * half_along / (wide * 2 * t * aspect));
  CameraPose pose;
  pose.fov_y = kTopFov;
  pose.eye = {0, kRailTop + over_rails, 0};
  pose.target = {0, 0, 0};
  pose.up = {1, 0, 0};
  // The table's middle sits halfway between the cards and the bottom of the frame.
  const float middle = (kCardsShare + kUnderCards + (1 - kBelowTable)) / 2;  // from the top
  pose.shift = {0, 1 - 2 * middle};
  return pose;
}

CameraPose Blend(const CameraPose& a, const CameraPose& b, float t) {
  const float s = t * t * (3 - 2 * t);  // eases in and out
  CameraPose pose;
  pose.eye = glm::mix(a.eye, b.eye, s);
  pose.target = glm::mix(a.target, b.target, s);
  const glm::vec3 up = glm::mix(a.up, b.up, s);
  pose.up = glm::length(up) > 1e-4f ? glm::normalize(up) : b.up;
  pose.fov_y = glm::mix(a.fov_y, b.fov_y, s);
  pose.shift = glm::mix(a.shift, b.shift, s);
  return pose;
}

glm::mat4 ViewMatrix(const CameraPose& pose) {
  return glm::lookAt(pose.eye, pose.target, pose.up);
}

glm::mat4 ProjectionMatrix(const CameraPose& pose, float aspect) {
  // The shift moves every point by the same share of the frame: x' = x + shift.x w in clip space.
  return glm::translate(glm::mat4(1), glm::vec3(pose.shift, 0)) *
         glm::perspective(pose.fov_y, aspect, kNear, kFar);
}

std::optional<glm::vec2> ProjectToDevice(const CameraPose& pose, glm::vec3 point, float aspect) {
  const glm::vec4 clip = ProjectionMatrix(pose, aspect) * ViewMatrix(pose) * glm::vec4(point, 1);
  if (!(clip.w > 0)) return std::nullopt;
  return glm::vec2(clip) / clip.w;
}

glm::vec2 ProjectToPixel(const CameraPose& pose, glm::vec3 point, int width, int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const glm::vec4 clip = ProjectionMatrix(pose, aspect) * ViewMatrix(pose) * glm::vec4(point, 1);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
          (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
}

std::optional<glm::dvec3> PointOnLevel(const CameraPose& pose, glm::dvec2 device, float aspect,
                                       double height) {
  // The same single-precision matrix the frame is drawn with, inverted in double so that the way
  // back adds no error of its own.
  const glm::dmat4 back =
      glm::inverse(glm::dmat4(ProjectionMatrix(pose, aspect) * ViewMatrix(pose)));
  const auto at_depth = [&](double depth) {
    const glm::dvec4 p = back * glm::dvec4(device, depth, 1);
    return glm::dvec3(p) / p.w;
  };
  const glm::dvec3 near = at_depth(-1), far = at_depth(1);
  const double rise = far.y - near.y;
  if (!std::isfinite(rise) || rise == 0) return std::nullopt;
  const double t = (height - near.y) / rise;
  if (!(t >= 0) || !std::isfinite(t)) return std::nullopt;
  return near + (far - near) * t;
}

glm::dvec2 DeviceOfScreen(glm::dvec2 screen, glm::dvec2 size) {
  return {2 * screen.x / size.x - 1, 2 * screen.y / size.y - 1};
}

glm::dvec2 ScreenOfDevice(glm::dvec2 device, glm::dvec2 size) {
  return {(device.x + 1) / 2 * size.x, (device.y + 1) / 2 * size.y};
}

}  // namespace engine::camera
