/*
 * Builds the aiming picture as triangles that face up, gathered in one mesh. Points on the cloth
 * are 2D, their second coordinate becoming world z, and strips and rings append to whatever the
 * mesh already holds. AimLineMesh composes them from the scene's aim, and returns an empty mesh
 * when the line is off, there is no aim or the cue ball is hidden.
 */
#include "engine/render/line_mesh.h"

#include <cmath>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kAimWidth = 0.35f;
constexpr float kObjectLineLength = 24, kCueLineLength = 12;  // table units

glm::vec3 On(glm::vec2 p) {
  return {p.x, kLineLift, p.y};
}

glm::vec2 V(table::Flat f) {
  return {static_cast<float>(f.x), static_cast<float>(f.z)};
}

}  // namespace

void AddStrip(MeshData& mesh, glm::vec2 a, glm::vec2 b, float width) {
  const glm::vec2 d = b - a;
  // A near-zero direction cannot be normalised, so such a strip is left out; a zero heading in
  // AimLineMesh thus draws no line.
  if (glm::length(d) < 1e-4f) return;
  const glm::vec2 side = glm::normalize(glm::vec2(-d.y, d.x)) * (width / 2);
  const glm::vec3 up{0, 1, 0};
  mesh.Quad(mesh.Add({On(a - side), up, {0, 0}}), mesh.Add({On(a + side), up, {0, 1}}),
            mesh.Add({On(b + side), up, {1, 1}}), mesh.Add({On(b - side), up, {1, 0}}));
}

void AddRing(MeshData& mesh, glm::vec2 centre, float r, float width, float lift) {
  constexpr int kSegments = 40;
  const glm::vec3 up{0, 1, 0};
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  // The last pair repeats the first position, so 40 quads take 41 pairs, each inner then outer.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = static_cast<float>(i) / kSegments * 2 * kPi;
    const glm::vec2 radial{std::cos(a), std::sin(a)};
    const glm::vec2 inner = centre + radial * (r - width / 2);
    const glm::vec2 outer = centre + radial * (r + width / 2);
    mesh.Add({{inner.x, lift, inner.y}, up, {0, 0}});
    mesh.Add({{outer.x, lift, outer.y}, up, {0, 1}});
  }
  for (std::uint32_t i = 0; i < kSegments; ++i) {
    const std::uint32_t v = first + 2 * i;
    mesh.Quad(v, v + 2, v + 3, v + 1);
  }
}

MeshData AimLineMesh(const FrameScene& scene, float ball_radius) {
  MeshData mesh;
  if (!scene.cue.aim_line || !scene.aim || !scene.balls[0].shown) return mesh;
  const table::AimLines& aim = *scene.aim;
  const glm::vec2 from{scene.balls[0].centre.x, scene.balls[0].centre.z};
  const glm::vec2 end = V(aim.cue_end);
  const glm::vec2 d = end - from;
  // One radius is left out at each end: with radius 2 and the end 30 away, the strip covers 2 to
  // 28.
  if (glm::length(d) > ball_radius) {
    AddStrip(mesh, from + glm::normalize(d) * ball_radius, end - glm::normalize(d) * ball_radius,
             kAimWidth);
  }
  AddRing(mesh, end, ball_radius, kAimWidth);
  if (aim.ball <= 0) return mesh;
  const BallDraw& object = scene.balls[static_cast<std::size_t>(aim.ball)];
  const glm::vec2 at{object.centre.x, object.centre.z};
  // A guide length counts only when it is positive and the guide line is on; otherwise the line is
  // 24 units long.
  const float object_length = scene.cue.guide_line && scene.cue.guide_length > 0
                                  ? static_cast<float>(scene.cue.guide_length)
                                  : kObjectLineLength;
  const glm::vec2 heading = V(aim.object_heading);
  AddStrip(mesh, at + heading * ball_radius, at + heading * (ball_radius + object_length),
           kAimWidth);
  const glm::vec2 cue_heading = V(aim.cue_heading);
  AddStrip(mesh, end + cue_heading * ball_radius,
           end + cue_heading * (ball_radius + kCueLineLength), kAimWidth * 0.7f);
  return mesh;
}

}  // namespace engine::render
