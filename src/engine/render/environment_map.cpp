#include "engine/render/environment_map.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

std::uint8_t ToByte(float linear) {
  const float mapped = linear / (1 + linear);  // keeps the lamp from burning out
  return static_cast<std::uint8_t>(std::clamp(std::sqrt(mapped) * 255.0f + 0.5f, 0.0f, 255.0f));
}

}  // namespace

glm::vec3 RoomRadiance(const RoomStyle& room, glm::vec3 d) {
  if (d.y > 0.93f) return room.lamp * 1.6f;      // the lamp's diffuser right above
  if (d.y > 0.55f) return room.ambient * 0.35f;  // the dark ceiling round it
  // A ball on the table sees the lit cloth all round below its equator.
  if (d.y < -0.04f) return room.cloth * room.lamp * (0.22f + 0.12f * std::min(-d.y * 2, 1.0f));
  // Walls: a lit band of trim at eye height and a darker lower half.
  const float trim = std::exp(-std::pow((d.y - 0.18f) / 0.05f, 2.0f));
  const float around = std::atan2(d.z, d.x);
  const float panels = 0.75f + 0.25f * std::cos(around * 6);
  return room.wall * panels * (d.y > 0 ? 1.0f : 0.6f) + room.wall_trim * trim * 1.5f;
}

glm::vec3 CubeDirection(int face, int column, int row, int size) {
  const float s = (static_cast<float>(column) + 0.5f) / static_cast<float>(size) * 2 - 1;
  const float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(size) * 2 - 1;
  glm::vec3 d;
  switch (face) {
    case 0:
      d = {1, -t, -s};
      break;
    case 1:
      d = {-1, -t, s};
      break;
    case 2:
      d = {s, 1, t};
      break;
    case 3:
      d = {s, -1, -t};
      break;
    case 4:
      d = {s, -t, 1};
      break;
    default:
      d = {-s, -t, -1};
      break;
  }
  return glm::normalize(d);
}

std::array<std::vector<std::uint8_t>, 6> PaintEnvironment(const RoomStyle& room, int size) {
  std::array<std::vector<std::uint8_t>, 6> faces;
  for (int face = 0; face < 6; ++face) {
    auto& texels = faces[static_cast<std::size_t>(face)];
    texels.reserve(static_cast<std::size_t>(size * size * 3));
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        const glm::vec3 c = RoomRadiance(room, CubeDirection(face, column, row, size));
        texels.insert(texels.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b)});
      }
    }
  }
  return faces;
}

}  // namespace engine::render
