#pragma once
// How each room looks: its cloth, wood, floor, walls and the lamp over the table. Rooms are named
// as the level scenes are (the folder of the scene file).

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace engine::render {

struct RoomStyle {
  std::string_view name;
  glm::vec3 cloth;                  // linear colour of the cloth in full light
  glm::vec3 wood_dark, wood_light;  // the grain's two tones
  glm::vec3 liner;                  // the pocket liners and sights
  glm::vec3 floor_a, floor_b;       // the two tones of the floor's pattern
  float floor_tile;                 // size of the floor's pattern, table units
  glm::vec3 wall, wall_trim;
  glm::vec3 lamp;     // the lamp's colour times its strength
  glm::vec3 ambient;  // the room's light where the lamp does not reach
};

// The seven rooms in the order of the levels.
const std::array<RoomStyle, 7>& Rooms();
// The room of a name; the first for a name not known.
const RoomStyle& RoomNamed(std::string_view name);

}  // namespace engine::render
