#pragma once
// How each room looks: its cloth, wood, floor, walls and the lamp over the table. Rooms are named
// as the level scenes are (the folder of the scene file).

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace engine::render {

// A surface laid in cells, as tiles, boards, slabs, carpet squares or bricks are: the size of a
// cell along its two directions, how far each row is pushed along against the one before (a
// share of a cell), and the width of the seam between cells; table units.
struct CellPattern {
  glm::vec2 size{40, 40};
  float stagger = 0;
  float seam = 0.3f;
  float checker = 1;   // how far alternate cells take the second tone, 0 to 1
  float variance = 0;  // how much each cell's tone wanders from the next, 0 to 1
  float grain = 0;     // wood grain along a cell, 0 to 1
};

struct RoomStyle {
  std::string_view name;
  glm::vec3 cloth;                  // linear colour of the cloth in full light
  glm::vec3 wood_dark, wood_light;  // the grain's two tones
  glm::vec3 metal;                  // the sights and the beads round the pockets
  glm::vec3 liner;                  // the leather round and down the pockets
  glm::vec3 floor_a, floor_b;       // the floor's two tones
  CellPattern floor;
  glm::vec3 wall, wall_trim;  // the wall above the rail, and the rail and panelling below
  CellPattern wall_cells;     // along the wall and up it
  glm::vec3 lamp;             // the lamp's colour times its strength
  glm::vec3 ambient;          // the room's light where the lamp does not reach
};

// The seven rooms in the order of the levels.
const std::array<RoomStyle, 7>& Rooms();
// The room of a name; the first for a name not known.
const RoomStyle& RoomNamed(std::string_view name);

}  // namespace engine::render
