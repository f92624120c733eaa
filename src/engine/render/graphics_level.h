#pragma once
// What each graphics level spends: 0, where every device starts, is the full picture; the game
// steps down to 1 or 2 when it measures a low frame rate.

namespace engine::render {

struct GraphicsLevel {
  int samples = 1;            // multisampling of the frame
  bool smooth_edges = false;  // anti-aliasing by a pass over the finished frame
  int sphere_slices = 40;     // a ball's mesh; stacks are half
  int environment_size = 32;  // texels along a cube face
  bool shadows = true;        // soft ball shadows on the cloth
  bool reflections = true;    // the room mirrored in the balls
  // A ball that covers few pixels is drawn from a coarser mesh: the GL's vertex work is the
  // dearest part of a frame on a software renderer.
  int small_sphere_slices = 18;
};

// Balls whose radius on screen is under this many pixels take the small sphere.
constexpr float kSmallBallPixels = 24;

// Level 0 smooths its edges with a pass rather than with 4 samples a pixel: on the software
// renderer the samples cost about half a frame more, the pass about half of that.
inline GraphicsLevel LevelSettings(int level) {
  if (level <= 0) return {.smooth_edges = true};
  if (level == 1) return {.sphere_slices = 28, .environment_size = 16, .small_sphere_slices = 16};
  return {.sphere_slices = 16,
          .environment_size = 8,
          .shadows = false,
          .reflections = false,
          .small_sphere_slices = 12};
}

}  // namespace engine::render
