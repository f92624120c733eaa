/*
 * Gives the 3-D frame a texture to be drawn into and filters it in one pass. Bind directs drawing
 * to the texture; the caller then binds the destination, sets its viewport and calls Apply. The
 * filter leaves a pixel alone unless the brightness around it differs by at least 0.04 and by 12%
 * of the brightest sample.
 */
#include "engine/render/edge_smoother.h"

namespace engine::render {
namespace {

// One triangle over the whole viewport, made from the vertex number alone.
const char* const kCoverVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Finds an edge by the contrast of the four diagonal neighbours, then blends along it: two taps
// near the pixel, two further out, the wider blend kept unless it steps out of the local range.
const char* const kSmoothFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
out vec4 o_colour;
uniform sampler2D u_frame;
uniform vec2 u_texel;  // one pixel in uv
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 uv) { return texture(u_frame, uv).rgb; }
void main() {
  vec3 centre = At(v_uv);
  float m = Luma(centre);
  float nw = Luma(At(v_uv + vec2(-1.0, 1.0) * u_texel));
  float ne = Luma(At(v_uv + vec2(1.0, 1.0) * u_texel));
  float sw = Luma(At(v_uv + vec2(-1.0, -1.0) * u_texel));
  float se = Luma(At(v_uv + vec2(1.0, -1.0) * u_texel));
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.04, hi * 0.12)) {
    o_colour = vec4(centre, 1.0);
    return;
  }
  vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * u_texel;
  vec3 near = 0.5 * (At(v_uv - dir * (1.0 / 6.0)) + At(v_uv + dir * (1.0 / 6.0)));
  vec3 wide = 0.5 * near + 0.25 * (At(v_uv - dir * 0.5) + At(v_uv + dir * 0.5));
  float lw = Luma(wide);
  o_colour = vec4(lw < lo || lw > hi ? near : wide, 1.0);
}
)";

}  // namespace

// The filter program is compiled before the body runs. The constructor ends with framebuffer 0
// bound, whatever was bound before.
EdgeSmoother::EdgeSmoother(int width, int height)
    : width_(width), height_(height), filter_(kCoverVertex, kSmoothFragment) {
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  // Linear sampling is part of the filter: its taps fall between pixels, a sixth and a half of the
  // way along a step of up to 8 pixels each way.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Taps beyond the border repeat the edge pixel instead of bringing in colour from the opposite
  // side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // Kept for Complete, which also asks whether the filter program is valid.
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Has no attributes, since the vertex shader needs only gl_VertexID.
  glGenVertexArrays(1, &empty_vao_);
}

EdgeSmoother::~EdgeSmoother() {
  glDeleteVertexArrays(1, &empty_vao_);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &color_);
}

void EdgeSmoother::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

// The destination must not be this object's own framebuffer, because the pass reads the texture
// attached to it.
void EdgeSmoother::Apply() {
  filter_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glUniform1i(filter_.Uniform("u_frame"), 0);
  glUniform2f(filter_.Uniform("u_texel"), 1.0f / static_cast<float>(width_),
              1.0f / static_cast<float>(height_));
  // With the depth test off the pass neither fails against old depth nor writes any. Only this
  // state is turned on again below; blending and culling stay off for whatever draws next.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(empty_vao_);
  // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), so the triangle covers the viewport
  // with no diagonal seam.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::render
