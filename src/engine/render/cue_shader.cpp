/*
 * Assembles the cue's fragment program and feeds it a look. CueFragment writes the layout's
 * boundaries as GLSL constants in front of the shared lighting and the body, so moving a boundary
 * means building the program again. SetCueLook passes the colours, counts and finishes as
 * uniforms, so one program can draw different looks. In the body, the fraction of the length from
 * the tip selects a part, the part sets a colour and a gloss, and the lamp's light is applied once
 * at the end.
 */
#include "engine/render/cue_shader.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/render/shader_sources.h"

namespace engine::render {
namespace {

// The parts are tested from tip to butt, so the boundaries must rise in that order. Ring i covers
// 2i+1 to 2i+2 ring widths from its edge; two rings take up 5 widths with the gap after them, and
// points and inlays start beyond that. At most three rings are drawn. A point widens from nothing
// at kPointTips to 0.42 of its sector on either side of its centre. The veneer's width is scaled
// by the number of points, which keeps it at 0.014 of the girth for any count. Edges are softened
// over a pixel by fwidth.
const char* const kCueBody = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec2 v_uv;
out vec4 o_colour;
uniform vec3 u_tip, u_ferrule, u_shaft, u_joint, u_forearm, u_point, u_veneer;
uniform vec3 u_wrap, u_ring, u_sleeve, u_inlay, u_cap;
uniform ivec4 u_counts;  // points, inlays, rings, wrap: 0 none, 1 linen, 2 leather
uniform ivec3 u_finish;  // veneered, figure: 0 plain to 3 burl, metal
const float kTwoPi = 6.2831853;
const float kGirth = 7.0;     // round the butt, table units

// How much of [a, b] covers t, soft over a pixel's width.
float Span(float t, float a, float b, float px) {
  return clamp((t - a) / px + 0.5, 0.0, 1.0) * clamp((b - t) / px + 0.5, 0.0, 1.0);
}

// The rings beside the wrap: `count` of them stacked away from `edge` toward `away` (+1 or -1).
float Rings(float t, float edge, float away, int count, float px) {
  float cover = 0.0;
  for (int i = 0; i < 3; ++i) {
    if (i >= count) break;
    float a = edge + away * kRingWidth * (2.0 * float(i) + 1.0);
    float b = a + away * kRingWidth;
    cover = max(cover, Span(t, min(a, b), max(a, b), px));
  }
  return cover;
}

float RingStack(int count) { return kRingWidth * 2.0 * float(count) + kRingWidth; }

// The butt wood's figure as a change of its tone, over the surface in table units. Each kind
// fades to the even wood once it is finer than a pixel.
float Figure(int figure, float along, float round) {
  vec2 w = fwidth(vec2(along, round)) + vec2(1e-4);
  if (figure == 1) {
    // Straight grain: fine lines down the cue, wandering a little.
    float lines = sin(round * 7.0 + sin(along * 0.3) * 1.5);
    return 1.0 + 0.12 * lines * clamp(1.2 - w.y * 5.0, 0.0, 1.0);
  }
  if (figure == 2) {
    // Curly wood: bright and dark bands across the cue, rippling round it.
    float bands = sin(along * 2.2 + sin(round * 1.6) * 1.1 + round * 0.5);
    float soft = bands * abs(bands);
    return 1.0 + 0.26 * soft * clamp(1.5 - w.x * 3.0, 0.0, 1.0);
  }
  if (figure == 3) {
    // Burl: swirls round scattered knots.
    float swirl = sin(along * 1.5 + sin(round * 1.9 + along * 0.55) * 2.4 +
                      sin(along * 0.37 - round * 1.3) * 1.8);
    float knots = sin(along * 0.9 + 1.3) * sin(round * 1.8 + along * 0.2);
    float dark = smoothstep(0.55, 0.95, knots);
    return (1.0 + 0.24 * swirl * clamp(1.5 - w.x * 2.5, 0.0, 1.0)) * (1.0 - 0.35 * dark);
  }
  return 1.0;
}

// Polished metal mirrors the room: dark but for the lamp overhead, a bright band along the top.
vec3 Metal(vec3 colour, vec3 n, vec3 v, vec3 h, float pool) {
  vec3 r = reflect(-v, n);
  float lamp = smoothstep(0.15, 0.85, r.y);
  float spot = pow(max(dot(n, h), 0.0), 60.0);
  return colour * (u_ambient * 0.9 + u_lamp * pool * (0.1 + 1.1 * lamp)) +
         mix(colour, vec3(1.0), 0.5) * u_lamp * pool * spot * 1.5;
}

void main() {
  vec3 n = normalize(v_normal);
  float t = v_uv.x;
  float around = v_uv.y;
  float px = max(fwidth(t), 1e-5);
  float pa = max(fwidth(around), 1e-5);
  int rings = u_counts.z;
  bool metal = u_finish.z == 1;
  float along_units = t * kLength;
  float round_units = around * kGirth;
  float wood = Figure(u_finish.y, along_units, round_units);
  vec3 albedo;
  // Lacquer; the fine cues, with their metal fittings, have a deeper coat.
  float shine = metal ? 0.7 : 0.45;
  float gloss = metal ? 90.0 : 70.0;
  float metallic = 0.0;  // how much of the pixel is polished metal
  if (t < kFerrule) {
    albedo = u_tip;
    shine = 0.0;
  } else if (t < kShaft) {
    albedo = u_ferrule;
  } else if (t < kJoint) {
    // Maple, its grain running along the shaft.
    float grain = sin(t * 900.0 + sin(around * kTwoPi * 3.0) * 2.0);
    albedo = u_shaft * (0.96 + 0.04 * grain * clamp(1.0 - px * 300.0, 0.0, 1.0));
    shine = 0.25;
    gloss = 40.0;
  } else if (t < kForearm) {
    albedo = u_joint;
    shine = 1.1;
    gloss = 120.0;
    metallic = metal ? 1.0 : 0.0;
  } else if (t < kWrap) {
    albedo = u_forearm * wood;
    int points = u_counts.x;
    if (points > 0) {
      float base = kWrap - RingStack(rings);
      float grown = clamp((t - kPointTips) / (base - kPointTips), 0.0, 1.0);
      float a = abs(fract(around * float(points) + 0.5) - 0.5);
      float pw = pa * float(points);
      float half_width = 0.42 * grown;
      float veneer = u_finish.x == 1 ? 0.014 * float(points) : 0.0;
      float in_veneer = clamp((half_width + veneer - a) / pw + 0.5, 0.0, 1.0) * step(kPointTips, t);
      float in_point = clamp((half_width - a) / pw + 0.5, 0.0, 1.0) * step(kPointTips, t);
      albedo = mix(albedo, u_veneer, in_veneer);
      albedo = mix(albedo, u_point, in_point);
    }
    float ring = Rings(t, kWrap, -1.0, rings, px);
    albedo = mix(albedo, u_ring, ring);
    metallic = metal ? ring : 0.0;
  } else if (t < kSleeve) {
    int wrap = u_counts.w;
    if (wrap == 0) {
      albedo = u_forearm * wood;
    } else {
      // Linen is wound in a fine diagonal weave and is matt; leather is smooth, with a soft sheen.
      float q = t * kLength * 2.2 + around * 16.0;
      float fine = clamp(1.0 - fwidth(q) * 1.5, 0.0, 1.0);
      float weave = wrap == 1 ? 0.86 + 0.14 * sin(q * kTwoPi) * fine : 1.0;
      albedo = u_wrap * weave;
      shine = wrap == 1 ? 0.04 : 0.3;
      gloss = wrap == 1 ? 8.0 : 30.0;
    }
  } else if (t < kCap) {
    albedo = u_sleeve * wood;
    int inlays = u_counts.y;
    if (inlays > 0) {
      // Diamonds in a row along the sleeve, on each of four sides.
      float start = kSleeve + RingStack(rings);
      float step_t = (kCap - start) / float(inlays);
      float k = clamp(floor((t - start) / step_t), 0.0, float(inlays - 1));
      float along = (t - (start + (k + 0.5) * step_t)) / (min(step_t * 0.38, 0.007));
      float side = (fract(around * 4.0 + 0.5) - 0.5) / 0.25;  // a quarter of a side wide
      float d = abs(along) + abs(side);
      float edge = max(fwidth(d), 1e-4);
      float in_diamond = clamp((1.0 - d) / edge + 0.5, 0.0, 1.0) * step(start, t);
      albedo = mix(albedo, u_inlay, in_diamond);
      shine += 0.5 * in_diamond;
    }
    float ring = Rings(t, kSleeve, 1.0, rings, px);
    albedo = mix(albedo, u_ring, ring);
    metallic = metal ? ring : 0.0;
  } else {
    albedo = u_cap;
    shine = 0.05;
  }
  vec3 p = v_world;
  vec3 l = normalize(kLampAt - p);
  vec3 v = normalize(u_eye - p);
  vec3 h = normalize(l + v);
  float pool = LampPool(p);
  float wrap_light = 0.5 + 0.5 * dot(n, l);
  vec3 c = albedo * (u_ambient * 1.2 + u_lamp * wrap_light * wrap_light * pool * 0.9);
  c += u_lamp * pow(max(dot(n, h), 0.0), gloss) * shine * pool;
  c = mix(c, Metal(albedo, n, v, h, pool), metallic);
  o_colour = vec4(Tone(c), 1.0);
}
)";

// The look's colours are sRGB; the program lights linear ones.
void SetColour(Shader& s, const char* name, const table::CueColour& c) {
  // Raises each channel to 2.2, close to the sRGB curve: 0.5 becomes about 0.22. Passing the
  // values on unchanged would make the lit colours too pale.
  const auto linear = [](float v) { return std::pow(v, 2.2f); };
  glUniform3f(s.Uniform(name), linear(c.r), linear(c.g), linear(c.b));
}

}  // namespace

// The body uses names such as u_eye, kLampAt, LampPool and Tone without declaring them; they come
// from kLighting. The body cannot be compiled without it.
std::string CueFragment() {
  using L = table::CueLayout;
  std::ostringstream source;
  // Numbers must have a point whatever locale the program runs in; a decimal comma would break the
  // GLSL constants.
  source.imbue(std::locale::classic());
  // Fixed notation writes a whole float as 1.000000. A bare 1 would be an int, which GLSL ES does
  // not convert to a float constant. Six places put a boundary within a millionth of the cue's
  // length.
  source << std::fixed << std::setprecision(6);
  // The version directive has to be the very first thing in the source, and the constants and the
  // lighting must come before the body, since GLSL needs a name declared before its use. A
  // constant added to the body's layout needs a line here as well.
  source << "#version 300 es\nprecision highp float;\n"
         << "const float kLength = " << L::kLength << ";\n"
         << "const float kFerrule = " << L::kFerrule << ";\n"
         << "const float kShaft = " << L::kShaft << ";\n"
         << "const float kJoint = " << L::kJoint << ";\n"
         << "const float kForearm = " << L::kForearm << ";\n"
         << "const float kPointTips = " << L::kPointTips << ";\n"
         << "const float kWrap = " << L::kWrap << ";\n"
         << "const float kSleeve = " << L::kSleeve << ";\n"
         << "const float kCap = " << L::kCap << ";\n"
         << "const float kRingWidth = " << L::kRingWidth << ";\n"
         << kLighting << kCueBody;
  return source.str();
}

// Uniforms go to whichever program is current, so setting a look while another program is in use
// would change that one or raise a GL error. The values stay with the program until they are set
// again, so two cues with different looks need a call before each is drawn.
void SetCueLook(Shader& s, const table::CueLook& look) {
  SetColour(s, "u_tip", look.tip);
  SetColour(s, "u_ferrule", look.ferrule);
  SetColour(s, "u_shaft", look.shaft);
  SetColour(s, "u_joint", look.joint);
  SetColour(s, "u_forearm", look.forearm);
  // The point, veneer, ring, inlay and wrap colours are sent even when the look has none of those
  // parts; the counts and flags below decide whether they show.
  SetColour(s, "u_point", look.point);
  SetColour(s, "u_veneer", look.veneer);
  SetColour(s, "u_wrap", look.wrap_colour);
  SetColour(s, "u_ring", look.ring);
  SetColour(s, "u_sleeve", look.sleeve);
  SetColour(s, "u_inlay", look.inlay);
  SetColour(s, "u_cap", look.cap);
  // The order is fixed by the body: x points, y inlays, z rings, w wrap. The wrap's number is read
  // directly: 0 shows the forearm's wood, 1 is linen and any other value is drawn as leather, so
  // the enumerators must keep their values.
  glUniform4i(s.Uniform("u_counts"), look.points, look.inlays, look.rings,
              static_cast<int>(look.wrap));
  // The figure is also passed by number: 1 is straight grain, 2 curly and 3 burl, and anything
  // else leaves the wood even. The metal flag deepens the lacquer on the whole butt, but only the
  // joint and the rings turn into mirrors.
  glUniform3i(s.Uniform("u_finish"), look.veneered ? 1 : 0, static_cast<int>(look.figure),
              look.metal ? 1 : 0);
}

}  // namespace engine::render
