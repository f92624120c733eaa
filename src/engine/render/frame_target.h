#pragma once
// An offscreen framebuffer with colour and depth, multisampled or edge-smoothed when asked: the
// 3-D frame is drawn into it, FinishScene, then whatever goes on top, then it is shown or read
// back.

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/edge_smoother.h"

namespace engine::render {

class FrameTarget {
 public:
  // samples: 1 for none; more is clamped to what the driver offers. smooth_edges: the 3-D frame
  // is filtered along its edges when it is finished instead.
  FrameTarget(int width, int height, int samples, bool smooth_edges = false);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  bool Complete() const { return complete_; }

  // Makes this the target of the 3-D frame, with the viewport over all of it. A frame with no
  // 3-D scene (`scene` false: pages alone) has no edges to smooth, so it is drawn straight in.
  void Bind(bool scene = true) const;
  // Ends the 3-D frame (smoothing its edges when asked) and leaves the target bound for what is
  // drawn over it. Reading back or showing a frame finishes it first.
  void FinishScene() const;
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
  std::unique_ptr<EdgeSmoother> smoother_;   // only when smoothing edges
  mutable bool scene_open_ = false;          // drawn into the smoother, not yet filtered
};

}  // namespace engine::render
