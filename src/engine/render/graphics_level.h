#pragma once
// What each graphics level spends: 0 is for weak devices, 2 the full picture.

namespace engine::render {

struct GraphicsLevel {
  int samples = 4;            // multisampling of the frame
  int sphere_slices = 40;     // a ball's mesh; stacks are half
  int environment_size = 32;  // texels along a cube face
  bool shadows = true;        // soft ball shadows on the cloth
  bool reflections = true;    // the room mirrored in the balls
};

inline GraphicsLevel LevelSettings(int level) {
  if (level <= 0) return {1, 16, 8, false, false};
  if (level == 1) return {1, 28, 16, true, true};
  return {};
}

}  // namespace engine::render
