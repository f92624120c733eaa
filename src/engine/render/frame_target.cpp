/*
 * Owns the framebuffers a frame passes through on its way to the window or to memory. With
 * smoothing, Bind opens the scene in the smoother's texture and FinishScene filters it into the
 * draw framebuffer; otherwise drawing goes straight there. Resolve then makes a single-sampled
 * copy if needed. ReadRgba and BlitToScreen run both steps themselves and leave framebuffer 0
 * bound, so a new frame starts with Bind.
 */
#include "engine/render/frame_target.h"

#include <algorithm>
#include <cstring>

namespace engine::render {
namespace {

GLuint MakeRenderbuffer(GLenum format, int samples, int width, int height) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  }
  return rb;
}

}  // namespace

FrameTarget::FrameTarget(int width, int height, int samples, bool smooth_edges)
    : width_(width), height_(height), samples_(1) {
  GLint max_samples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  // With a driver limit of 4, a request for 8 gives 4, and a request for 0 gives 1.
  samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(max_samples)));
  glGenFramebuffers(1, &draw_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
  color_rb_ = MakeRenderbuffer(GL_RGBA8, samples_, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_rb_);
  // Depth takes the same sample count as colour; a framebuffer with mixed counts is incomplete.
  depth_rb_ = MakeRenderbuffer(GL_DEPTH_COMPONENT24, samples_, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (samples_ > 1) {
    glGenFramebuffers(1, &resolve_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
    resolve_rb_ = MakeRenderbuffer(GL_RGBA8, 1, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_rb_);
    complete_ = complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (smooth_edges) {
    smoother_ = std::make_unique<EdgeSmoother>(width, height);
    complete_ = complete_ && smoother_->Complete();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameTarget::~FrameTarget() {
  // Names that were never created are 0, which GL ignores when deleting. The smoother goes after
  // this body, so the context must still be current then.
  const GLuint fbos[] = {draw_fbo_, resolve_fbo_};
  const GLuint rbs[] = {color_rb_, depth_rb_, resolve_rb_};
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(3, rbs);
}

void FrameTarget::Bind(bool scene) const {
  if (smoother_ && scene) {
    smoother_->Bind();
    scene_open_ = true;
    return;
  }
  scene_open_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
  glViewport(0, 0, width_, height_);
}

// Does nothing when no scene is open, so calling it twice does not filter twice. The scene's depth
// stays in the smoother, so what is drawn on top cannot be tested against it.
void FrameTarget::FinishScene() const {
  if (!scene_open_) return;
  scene_open_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
  glViewport(0, 0, width_, height_);
  smoother_->Apply();
}

// GL cannot read pixels from a multisampled framebuffer or scale one in a blit, so this same-size
// copy comes first. It changes both bindings, and callers set the read one again.
void FrameTarget::Resolve() const {
  if (samples_ <= 1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

std::vector<std::uint8_t> FrameTarget::ReadRgba() const {
  FinishScene();
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ > 1 ? resolve_fbo_ : draw_fbo_);
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height_));
  // Rows must follow each other without padding, as the offsets below assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first.
  std::vector<std::uint8_t> line(row);
  // An odd height leaves the middle row in place: with 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* top = pixels.data() + row * static_cast<std::size_t>(y);
    std::uint8_t* bottom = pixels.data() + row * static_cast<std::size_t>(height_ - 1 - y);
    std::memcpy(line.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, line.data(), row);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

void FrameTarget::BlitToScreen(int width, int height) const {
  FinishScene();
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ > 1 ? resolve_fbo_ : draw_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // No flip is needed here, since both framebuffers count rows from the bottom.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::render
