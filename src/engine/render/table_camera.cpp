#include "engine/render/table_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr float kNear = 1, kFar = 2000;  // table units
// Half the size of what the top view must show, rails and a margin included.
constexpr float kShowHalfAcross = 68, kShowHalfAlong = 118;
constexpr float kTopTilt = 0.16f;  // leans the top view toward the near long rail, radians

}  // namespace

CameraPose AboveTable(float aspect) {
  CameraPose pose;
  pose.fov_y = 0.6f;
  const float t = std::tan(pose.fov_y / 2);
  const float distance = std::max(kShowHalfAcross / t, kShowHalfAlong / (t * aspect)) + 20;
  pose.eye = {-distance * std::sin(kTopTilt), distance * std::cos(kTopTilt), 0};
  pose.target = {0, 0, 0};
  pose.up = {1, 0, 0};
  return pose;
}

CameraPose BehindCue(glm::vec3 cue_ball, double cue_angle, bool close_up) {
  const glm::vec3 dir{static_cast<float>(std::cos(cue_angle)), 0,
                      static_cast<float>(std::sin(cue_angle))};
  CameraPose pose;
  pose.up = {0, 1, 0};
  // Far and high enough to see the object ball, its pocket and the path between; the close-up
  // sits down by the cue ball for the stroke.
  pose.fov_y = close_up ? 0.8f : 0.78f;
  const float back = close_up ? 24.0f : 78.0f;
  const float height = close_up ? 9.0f : 46.0f;
  const float ahead = close_up ? 30.0f : 95.0f;
  pose.eye = cue_ball - dir * back + glm::vec3(0, height, 0);
  pose.target = cue_ball + dir * ahead;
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
  return pose;
}

glm::mat4 ViewMatrix(const CameraPose& pose) {
  return glm::lookAt(pose.eye, pose.target, pose.up);
}

glm::mat4 ProjectionMatrix(const CameraPose& pose, float aspect) {
  return glm::perspective(pose.fov_y, aspect, kNear, kFar);
}

glm::vec2 ProjectToPixel(const CameraPose& pose, glm::vec3 point, int width, int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const glm::vec4 clip = ProjectionMatrix(pose, aspect) * ViewMatrix(pose) * glm::vec4(point, 1);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
          (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
}

}  // namespace engine::render
