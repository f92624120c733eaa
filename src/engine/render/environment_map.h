#pragma once
// A small cube map of a room as a ball sees it: the lamp overhead, the walls and the lit cloth.
// Painted from the room's style at start-up, so that each room's balls mirror that room.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/room_style.h"

namespace engine::render {

// The room's light arriving from a direction (unit, y up), linear.
glm::vec3 RoomRadiance(const RoomStyle& room, glm::vec3 direction);

// Six faces in GL's order (+x, -x, +y, -y, +z, -z), each size x size RGB texels, top row first,
// tone-mapped to 8 bits.
std::array<std::vector<std::uint8_t>, 6> PaintEnvironment(const RoomStyle& room, int size);

// The direction through the centre of texel (column, row) of a face.
glm::vec3 CubeDirection(int face, int column, int row, int size);

}  // namespace engine::render
