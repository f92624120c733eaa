#pragma once
// Anti-aliasing after the frame instead of multisampling, for a software GL where extra samples
// cost more than a pass: the 3-D frame is drawn into a texture here, then filtered along the
// edges it finds by contrast into whatever framebuffer is bound.
//
// Needs a current GLES 3 context for its whole life.

#include <GLES3/gl3.h>

#include "engine/render/shader.h"

namespace engine::render {

class EdgeSmoother {
 public:
  EdgeSmoother(int width, int height);
  ~EdgeSmoother();
  EdgeSmoother(const EdgeSmoother&) = delete;
  EdgeSmoother& operator=(const EdgeSmoother&) = delete;

  bool Complete() const { return complete_ && filter_.Valid(); }
  const std::string& Log() const { return filter_.Log(); }
  // Makes the texture the target of drawing, with the viewport over all of it.
  void Bind() const;
  // Draws the filtered texture over the bound framebuffer's viewport.
  void Apply();

 private:
  int width_, height_;
  bool complete_ = false;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0, empty_vao_ = 0;
  Shader filter_;
};

}  // namespace engine::render
