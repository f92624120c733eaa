/*
 * Turns a ball number into its colour and its stripe and number flags, with solids and stripes
 * reading one colour table.
 */
#include "engine/render/ball_look.h"

#include <array>

namespace engine::render {
namespace {

constexpr glm::vec3 C(float r, float g, float b) {
  // 65025 is 255 squared; squaring approximates the sRGB curve, so 120 becomes about 0.22.
  return {r * r / 65025.0f, g * g / 65025.0f, b * b / 65025.0f};
}

// 1 to 8; 9 to 15 repeat 1 to 7 as stripes.
constexpr std::array<glm::vec3, 8> kColours{{C(250, 196, 20), C(22, 60, 170), C(214, 30, 30),
                                             C(96, 36, 140), C(245, 110, 20), C(16, 120, 60),
                                             C(120, 24, 30), C(16, 16, 18)}};

}  // namespace

BallLook LookOf(int ball) {
  if (ball <= 0) return {C(246, 242, 230), false, false};
  if (ball <= 8) return {kColours[static_cast<std::size_t>(ball - 1)], false, true};
  // Ball 9 takes entry 0 and ball 15 entry 6, never the 8's entry 7.
  return {kColours[static_cast<std::size_t>((ball - 9) % 7)], true, true};
}

}  // namespace engine::render
