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

// Kinds: 0 a texture times the colour, 1 a panel with a linear gradient from top to bottom,
// 2 a panel with a radial one from the centre out, 3 a soft shadow.
const char* const kUiFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_page;
in vec2 v_local;
flat in vec2 v_half;
flat in vec4 v_shape;
flat in vec4 v_top;
flat in vec4 v_bottom;
flat in vec4 v_edge;
out vec4 o_colour;

float RoundedBox(vec2 p, vec2 half_size, float radius) {
  vec2 q = abs(p) - half_size + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
  int kind = int(v_shape.w + 0.5);
  if (kind == 0) {
    o_colour = texture(u_page, v_local) * v_top;
    return;
  }
  float d = RoundedBox(v_local, v_half, v_shape.x);
  if (kind == 3) {
    float blur = max(v_shape.z, 1.0);
    float fade = 1.0 - smoothstep(-blur, blur, d);
    o_colour = v_top * fade * fade;
    return;
  }
  float t = kind == 2 ? length(v_local / v_half) * 0.7071
                      : 0.5 - v_local.y / (2.0 * v_half.y);
  vec4 fill = mix(v_top, v_bottom, clamp(t, 0.0, 1.0));
  float edge = v_shape.y > 0.0 ? clamp(d + v_shape.y + 0.5, 0.0, 1.0) : 0.0;
  vec4 colour = v_edge * edge + fill * (1.0 - v_edge.a * edge);
  o_colour = colour * clamp(0.5 - d, 0.0, 1.0);
}
)";

}  // namespace engine::render
