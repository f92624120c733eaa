#include "engine/render/room_style.h"

namespace engine::render {
namespace {

// Colours are written as 0..255 sRGB and kept linear.
constexpr glm::vec3 C(float r, float g, float b) {
  return {r * r / 65025.0f, g * g / 65025.0f, b * b / 65025.0f};
}

}  // namespace

const std::array<RoomStyle, 7>& Rooms() {
  static const std::array<RoomStyle, 7> rooms{{
      // A pool hall: club green, mahogany and brass, big dark tiles, navy walls over panelling.
      {.name = "taiqiushi",
       .cloth = C(22, 140, 88),
       .wood_dark = C(70, 30, 14),
       .wood_light = C(128, 62, 30),
       .metal = C(214, 172, 92),
       .liner = C(34, 26, 22),
       .floor_a = C(36, 42, 54),
       .floor_b = C(26, 30, 40),
       .floor = {.size = {40, 40}, .seam = 0.4f, .checker = 1, .variance = 0.15f},
       .wall = C(24, 42, 66),
       .wall_trim = C(70, 40, 24),
       .wall_cells = {.size = {60, 300}, .seam = 0.8f, .checker = 0.3f},
       .lamp = glm::vec3(3.2f, 2.9f, 2.4f),
       .ambient = C(40, 54, 76)},
      // A restaurant's back room: blue cloth and cherry, terracotta tiles, warm brick.
      {.name = "canguan",
       .cloth = C(24, 92, 150),
       .wood_dark = C(92, 28, 20),
       .wood_light = C(150, 64, 42),
       .metal = C(226, 186, 110),
       .liner = C(60, 34, 22),
       .floor_a = C(130, 64, 40),
       .floor_b = C(104, 50, 32),
       .floor = {.size = {18, 18}, .seam = 0.5f, .checker = 0.25f, .variance = 0.5f},
       .wall = C(110, 52, 38),
       .wall_trim = C(60, 30, 20),
       .wall_cells =
           {.size = {14, 6}, .stagger = 0.5f, .seam = 0.7f, .checker = 0, .variance = 0.6f},
       .lamp = glm::vec3(3.4f, 2.7f, 1.9f),
       .ambient = C(62, 42, 36)},
      // A flat: teal cloth and pale oak with steel sights, long oak boards, pale plaster.
      {.name = "room1",
       .cloth = C(18, 120, 120),
       .wood_dark = C(120, 86, 50),
       .wood_light = C(184, 146, 96),
       .metal = C(200, 204, 210),
       .liner = C(48, 48, 50),
       .floor_a = C(150, 110, 70),
       .floor_b = C(128, 92, 58),
       .floor = {.size = {7, 56},
                 .stagger = 0.37f,
                 .seam = 0.25f,
                 .checker = 0.2f,
                 .variance = 0.6f,
                 .grain = 1},
       .wall = C(86, 96, 104),
       .wall_trim = C(200, 200, 196),
       .wall_cells = {.size = {400, 400}, .seam = 0, .checker = 0},
       .lamp = glm::vec3(2.9f, 2.9f, 2.8f),
       .ambient = C(60, 66, 74)},
      // A villa: burgundy cloth, walnut and gold, a deep red carpet, dark green panelling.
      {.name = "bieshu",
       .cloth = C(128, 24, 40),
       .wood_dark = C(48, 26, 16),
       .wood_light = C(96, 58, 34),
       .metal = C(236, 196, 96),
       .liner = C(58, 20, 18),
       .floor_a = C(84, 22, 26),
       .floor_b = C(120, 80, 40),
       .floor = {.size = {30, 30}, .seam = 1.6f, .checker = 0.08f, .variance = 0.05f},
       .wall = C(26, 48, 38),
       .wall_trim = C(60, 36, 20),
       .wall_cells = {.size = {44, 300}, .seam = 1.5f, .checker = 0.15f},
       .lamp = glm::vec3(3.4f, 2.8f, 2.0f),
       .ambient = C(46, 40, 34)},
      // A loft: charcoal cloth, black wood and steel, concrete slabs, dark brick.
      {.name = "room4",
       .cloth = C(70, 76, 86),
       .wood_dark = C(22, 20, 20),
       .wood_light = C(58, 52, 50),
       .metal = C(180, 184, 190),
       .liner = C(20, 20, 22),
       .floor_a = C(92, 94, 96),
       .floor_b = C(78, 80, 82),
       .floor = {.size = {80, 80}, .seam = 0.5f, .checker = 0.3f, .variance = 0.35f},
       .wall = C(62, 40, 34),
       .wall_trim = C(30, 30, 32),
       .wall_cells =
           {.size = {12, 5}, .stagger = 0.5f, .seam = 0.8f, .checker = 0, .variance = 0.8f},
       .lamp = glm::vec3(2.6f, 2.9f, 3.3f),
       .ambient = C(44, 48, 56)},
      // A lounge: purple cloth, ebony and gold, a midnight carpet, slatted walls.
      {.name = "room5",
       .cloth = C(92, 50, 150),
       .wood_dark = C(30, 18, 24),
       .wood_light = C(76, 46, 56),
       .metal = C(255, 207, 77),
       .liner = C(24, 16, 28),
       .floor_a = C(26, 28, 62),
       .floor_b = C(40, 36, 90),
       .floor = {.size = {22, 22}, .stagger = 0.5f, .seam = 0.2f, .checker = 0.35f},
       .wall = C(30, 26, 64),
       .wall_trim = C(46, 30, 40),
       .wall_cells = {.size = {5, 400}, .seam = 0.6f, .checker = 0.4f, .variance = 0.3f},
       .lamp = glm::vec3(2.9f, 2.6f, 3.3f),
       .ambient = C(38, 36, 72)},
      // A tournament hall: tournament blue cloth, light ash, a grey stage, black walls under a
      // band of light.
      {.name = "room6",
       .cloth = C(30, 110, 190),
       .wood_dark = C(150, 110, 70),
       .wood_light = C(210, 170, 120),
       .metal = C(230, 232, 236),
       .liner = C(18, 18, 20),
       .floor_a = C(50, 54, 64),
       .floor_b = C(36, 40, 48),
       .floor = {.size = {100, 100}, .seam = 0.6f, .checker = 0.5f, .variance = 0.1f},
       .wall = C(14, 18, 30),
       .wall_trim = C(40, 130, 220),
       .wall_cells = {.size = {120, 300}, .seam = 1.0f, .checker = 0.2f},
       .lamp = glm::vec3(3.6f, 3.6f, 3.6f),
       .ambient = C(40, 50, 70)},
  }};
  return rooms;
}

const RoomStyle& RoomNamed(std::string_view name) {
  for (const RoomStyle& room : Rooms()) {
    if (room.name == name) return room;
  }
  return Rooms()[0];
}

}  // namespace engine::render
