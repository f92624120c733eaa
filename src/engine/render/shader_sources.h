#pragma once
// The GLSL ES 3.00 sources of the renderer's programs.

#include <string>

namespace engine::render {

// Positions, normals and uv in table space, for every program.
extern const char* const kSceneVertex;
// The balls: colour, stripe and number from the ball's own frame, glossy, mirroring the room.
extern const char* const kBallFragment;
// For a fragment program of its own after its precision: the room's lamp (uniforms u_eye, u_lamp,
// u_ambient; kLampAt; LampPool(p), the share of the lamp that reaches a point of the table) and
// Tone(c), which takes linear light to the frame's colour.
extern const char* const kLighting;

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
  kFlat = 5,
  kShadow = 6,
  kGlow = 7,
  kShade = 8,
  kWall = 9,
  kClothByHole = 10,
  kWoodByHole = 11,
};
constexpr int kMaterialCount = 12;

// The table and the room, one program per material; lines and marks when unlit. A
// software renderer runs every branch of a program whatever its uniforms say, so a material
// pays only for its own code.
std::string SurfaceFragment(Material material);
// The material's name in the program's source, "kCloth" for kCloth.
const char* MaterialName(Material material);

}  // namespace engine::render
