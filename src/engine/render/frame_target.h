#pragma once
// An offscreen framebuffer with colour and depth, multisampled when asked: the 3-D frame is
// drawn into it, then whatever goes on top, then it is shown or read back.

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace engine::render {

class FrameTarget {
 public:
  // samples: 1 for none; more is clamped to what the driver offers.
  FrameTarget(int width, int height, int samples);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  bool Complete() const { return complete_; }

  // Makes this the target of drawing, with the viewport over all of it.
  void Bind() const;
  // The finished frame, resolved, top row first, 4 bytes a pixel (RGBA).
  std::vector<std::uint8_t> ReadRgba() const;
  // Copies the finished frame to the window's framebuffer, scaled to `width` x `height`.
  void BlitToScreen(int width, int height) const;

 private:
  // Resolves the multisampled colour into the single-sampled one that is read.
  void Resolve() const;

  int width_, height_, samples_;
  bool complete_ = false;
  GLuint draw_fbo_ = 0, color_rb_ = 0, depth_rb_ = 0;
  GLuint resolve_fbo_ = 0, resolve_rb_ = 0;  // only when multisampled
};

}  // namespace engine::render
