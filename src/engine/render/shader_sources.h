#pragma once
// The GLSL ES 3.00 sources of the renderer's programs.

namespace engine::render {

// Positions, normals and uv in table space, for every program.
extern const char* const kSceneVertex;
// The table, the room and the cue, by a material number; lines and marks when unlit.
extern const char* const kSurfaceFragment;
// The balls: colour, stripe and number from the ball's own frame, glossy, mirroring the room.
extern const char* const kBallFragment;

// The surface program's materials.
// kShadow multiplies what is under it; kGlow is a soft ring of u_flat across its uv.y; kShade
// is the lamp's shade, lit inside.
enum Material {
  kCloth = 0,
  kCushion = 1,
  kWood = 2,
  kPocket = 3,
  kRoom = 4,
  kCue = 5,
  kFlat = 6,
  kShadow = 7,
  kGlow = 8,
  kShade = 9,
};

}  // namespace engine::render
