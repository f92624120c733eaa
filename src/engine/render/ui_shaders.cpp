#include "engine/render/ui_shaders.h"

namespace engine::render {

// a_position: pixels from the bottom left. a_local: pixels from the panel's centre, or the texture
// coordinate. a_shape: corner radius, edge width, shadow blur (pixels) and the kind of quad.
const char* const kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_top;
layout(location = 5) in vec4 a_bottom;
layout(location = 6) in vec4 a_edge;
uniform vec2 u_pixels;
out vec2 v_local;
flat out vec2 v_half;
flat out vec4 v_shape;
flat out vec4 v_top;
flat out vec4 v_bottom;
flat out vec4 v_edge;
void main() {
  v_local = a_local;
  v_half = a_half;
  v_shape = a_shape;
  v_top = a_top;
  v_bottom = a_bottom;
  v_edge = a_edge;
  gl_Position = vec4(a_position / u_pixels * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The pictures: a texture times the colour.
const char* const kUiPictureFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_page;
in vec2 v_local;
flat in vec4 v_top;
out vec4 o_colour;
void main() {
  o_colour = texture(u_page, v_local) * v_top;
}
)";

namespace {

// The signed distance from a rounded rectangle centred at the origin, in pixels: negative inside.
constexpr const char* kRoundedBox = R"(
float RoundedBox(vec2 p, vec2 half_size, float radius) {
  vec2 q = abs(p) - half_size + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
)";

}  // namespace

// Panels, kinds 1 (a linear gradient from top to bottom) and 2 (a radial one from the centre out):
// the fill and its edge inside a rounded rectangle.
const std::string kUiPanelFragment = R"(#version 300 es
precision highp float;
in vec2 v_local;
flat in vec2 v_half;
flat in vec4 v_shape;
flat in vec4 v_top;
flat in vec4 v_bottom;
flat in vec4 v_edge;
out vec4 o_colour;
)" + std::string(kRoundedBox) + R"(
void main() {
  float d = RoundedBox(v_local, v_half, v_shape.x);
  float t = v_shape.w > 1.5 ? length(v_local / v_half) * 0.7071
                            : 0.5 - v_local.y / (2.0 * v_half.y);
  vec4 fill = mix(v_top, v_bottom, clamp(t, 0.0, 1.0));
  float edge = v_shape.y > 0.0 ? clamp(d + v_shape.y + 0.5, 0.0, 1.0) : 0.0;
  vec4 colour = v_edge * edge + fill * (1.0 - v_edge.a * edge);
  o_colour = colour * clamp(0.5 - d, 0.0, 1.0);
}
)";

// A panel's soft shadow, kind 3: the rounded rectangle blurred by v_shape.z pixels.
const std::string kUiShadowFragment = R"(#version 300 es
precision highp float;
in vec2 v_local;
flat in vec2 v_half;
flat in vec4 v_shape;
flat in vec4 v_top;
out vec4 o_colour;
)" + std::string(kRoundedBox) + R"(
void main() {
  float d = RoundedBox(v_local, v_half, v_shape.x);
  float blur = max(v_shape.z, 1.0);
  float fade = 1.0 - smoothstep(-blur, blur, d);
  o_colour = v_top * fade * fade;
}
)";

// A panel's plain heart, kinds 4 (linear) and 5 (radial): the fill as the panel program gives it
// there, without the corners, the edge or the coverage.
const char* const kUiPlainFragment = R"(#version 300 es
precision highp float;
in vec2 v_local;
flat in vec2 v_half;
flat in vec4 v_shape;
flat in vec4 v_top;
flat in vec4 v_bottom;
out vec4 o_colour;
void main() {
  float t = v_shape.w > 4.5 ? length(v_local / v_half) * 0.7071
                            : 0.5 - v_local.y / (2.0 * v_half.y);
  o_colour = mix(v_top, v_bottom, clamp(t, 0.0, 1.0));
}
)";

}  // namespace engine::render
