#pragma once
// What each of the sixteen balls looks like: its colour and whether it is striped. A ball's own
// frame has the stripe round its equator (about local y) and the number circles on local +x and
// -x.

#include <glm/glm.hpp>

namespace engine::render {

struct BallLook {
  glm::vec3 colour;  // linear
  bool striped = false;
  bool numbered = true;
};

BallLook LookOf(int ball);  // 0 is the cue ball

// The stripe reaches this far from the equator, in the local y of a unit ball.
constexpr float kStripeHalfHeight = 0.55f;
// The number circles: cosine of their angular radius seen from the centre.
constexpr float kNumberCircleCos = 0.90f;

}  // namespace engine::render
