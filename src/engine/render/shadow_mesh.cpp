#include "engine/render/shadow_mesh.h"

#include <cmath>

namespace engine::render {
namespace {

constexpr float kPenumbraReach = 2.0f;  // ball radii round the penumbra's centre

}  // namespace

MeshData ShadowMesh(const FrameScene& scene, float ball_radius, glm::vec3 lamp) {
  MeshData mesh;
  for (const BallDraw& ball : scene.balls) {
    // A ball dropping into a pocket is in the dark of the well already.
    if (!ball.shown || ball.centre.y <= 0) continue;
    const glm::vec2 contact{ball.centre.x, ball.centre.z};
    // The lamp throws the shadow's centre away from the point under it.
    const glm::vec2 away =
        (contact - glm::vec2(lamp.x, lamp.z)) * (ball.centre.y / (lamp.y - ball.centre.y));
    const glm::vec2 offset = away / ball_radius;
    const float half = kPenumbraReach + std::fmax(std::fabs(offset.x), std::fabs(offset.y));
    const glm::vec3 carried{offset.x, 0, offset.y};
    const auto corner = [&](float sx, float sz) {
      const glm::vec2 uv{sx * half, sz * half};
      const glm::vec2 at = contact + uv * ball_radius;
      return mesh.Add({{at.x, kShadowLift, at.y}, carried, uv});
    };
    const std::uint32_t a = corner(-1, -1), b = corner(-1, 1), c = corner(1, 1), d = corner(1, -1);
    mesh.Quad(a, b, c, d);
  }
  return mesh;
}

}  // namespace engine::render
