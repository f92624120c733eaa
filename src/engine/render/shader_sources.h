#pragma once
// The GLSL ES 3.00 sources of the renderer's programs.

#include <string>

namespace engine::render {

// Positions, normals and uv in table space, for every program.
extern const char* const kSceneVertex;
// The balls: colour, stripe and number from the ball's own frame, glossy, mirroring the room.
extern const char* const kBallFragment;

// The surface program's materials.
// kShadow multiplies what is under it; kGlow is a soft ring of u_flat across its uv.y; kShade
// is the lamp's shade, lit inside. The ...ByHole kinds are the cloth and the rail tops round the
// holes, which they cut and ring; the rest of those surfaces needs neither.
enum Material {
  kCloth = 0,
  kCushion = 1,
  kWood = 2,
  kPocket = 3,
  kFloor = 4,
  kCue = 5,
  kFlat = 6,
  kShadow = 7,
  kGlow = 8,
  kShade = 9,
  kWall = 10,
  kClothByHole = 11,
  kWoodByHole = 12,
};
constexpr int kMaterialCount = 13;

// The table, the room and the cue, one program per material; lines and marks when unlit. A
// software renderer runs every branch of a program whatever its uniforms say, so a material
// pays only for its own code.
std::string SurfaceFragment(Material material);

}  // namespace engine::render
