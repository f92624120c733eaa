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
      // A pool hall: club green, mahogany, a tiled floor, navy walls.
      {"taiqiushi", C(22, 140, 88), C(70, 30, 14), C(128, 62, 30), C(200, 160, 80), C(26, 30, 40),
       C(18, 21, 29), 40, C(24, 42, 66), C(60, 80, 110), glm::vec3(3.2f, 2.9f, 2.4f),
       C(40, 56, 80)},
      // A restaurant's back room: blue cloth, cherry, warm brick.
      {"canguan", C(24, 92, 150), C(92, 28, 20), C(150, 64, 42), C(220, 180, 100), C(70, 40, 30),
       C(50, 28, 22), 24, C(80, 40, 30), C(150, 100, 60), glm::vec3(3.3f, 2.8f, 2.1f),
       C(60, 44, 40)},
      // A flat: teal cloth, pale oak, grey boards.
      {"room1", C(18, 120, 120), C(120, 86, 50), C(184, 146, 96), C(220, 220, 220), C(60, 60, 64),
       C(48, 48, 52), 16, C(50, 60, 72), C(120, 130, 140), glm::vec3(2.9f, 2.9f, 2.9f),
       C(56, 62, 70)},
      // A villa: burgundy cloth, walnut, a dark carpet with a border.
      {"bieshu", C(128, 24, 40), C(48, 26, 16), C(96, 58, 34), C(230, 190, 90), C(40, 22, 26),
       C(30, 16, 20), 60, C(40, 30, 26), C(180, 140, 70), glm::vec3(3.4f, 2.9f, 2.2f),
       C(50, 38, 34)},
      // A loft: charcoal cloth, black wood, concrete.
      {"room4", C(70, 76, 86), C(22, 20, 20), C(58, 52, 50), C(210, 210, 210), C(66, 68, 70),
       C(54, 56, 58), 80, C(40, 42, 46), C(90, 90, 96), glm::vec3(2.6f, 2.9f, 3.3f), C(46, 48, 56)},
      // A lounge: purple cloth, ebony, deep blue.
      {"room5", C(92, 50, 150), C(30, 18, 24), C(76, 46, 56), C(255, 207, 77), C(20, 22, 44),
       C(14, 16, 32), 30, C(22, 26, 60), C(70, 60, 140), glm::vec3(2.9f, 2.6f, 3.3f),
       C(36, 36, 70)},
      // A tournament hall: tournament blue cloth, light ash, a bright stage.
      {"room6", C(30, 110, 190), C(150, 110, 70), C(210, 170, 120), C(240, 240, 240), C(30, 34, 50),
       C(24, 26, 40), 100, C(16, 22, 40), C(40, 120, 200), glm::vec3(3.6f, 3.6f, 3.6f),
       C(40, 50, 70)},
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
