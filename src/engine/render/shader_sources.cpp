/*
 * Holds the GLSL text of the renderer's programs and assembles the surface programs from it. One
 * surface body serves all the materials, and a prefix of integer constants picks the one a program
 * draws, while the ball has a complete source of its own. Both fragment texts splice in the same
 * lighting functions, so table, room and balls agree on where the lamp hangs and how light becomes
 * a frame colour. The vertex source feeds both, so its outputs must keep the names and types that
 * the fragment texts declare as inputs.
 */
#include "engine/render/shader_sources.h"

#include <iterator>
#include <string>

namespace engine::render {

// The normal goes through the upper 3 x 3 of u_model, which holds for turns, moves and even
// scaling; stretching one axis more than another would tilt it off the surface. The fragment
// programs normalise it again, so its length does not matter for lighting. The shadow material is
// the exception: it carries an offset in normal.xz and reads it raw, so a turn or scale in u_model
// changes that offset as well. The attribute locations 0, 1 and 2 match those the Shader
// constructor binds.
const char* const kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec2 v_uv;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_local = a_normal;
  v_uv = a_uv;
  gl_Position = u_view_proj * world;
}
)";

// Shared by every lit program: the lamp, the tone curve. The lamp hangs three shades along
// the table; its pool is brightest under them and falls off toward the rails.
#define BAIZE_LIGHTING                            \
  "uniform vec3 u_eye;\n"                         \
  "uniform vec3 u_lamp;\n"                        \
  "uniform vec3 u_ambient;\n"                     \
  "const vec3 kLampAt = vec3(0.0, 120.0, 0.0);\n" \
  "float LampPool(vec3 p) {\n"                    \
  "  vec2 q = p.xz / vec2(34.0, 42.0);\n"         \
  "  float pool = exp(-dot(q, q));\n"             \
  "  q.y = abs(q.y) - 1.38;\n"                    \
  "  pool += exp(-dot(q, q));\n"                  \
  "  return 0.24 + 0.9 * min(pool, 1.1);\n"       \
  "}\n"                                           \
  "vec3 Tone(vec3 c) { return sqrt(vec3(1.0) - exp(-c * 0.95)); }\n"

// The text is a macro because adjacent string literals join at compile time, which a pointer such
// as this one cannot do. LampPool sums three lobes, at z = 0 and about 58 units either way (1.38 x
// 42). At the table's centre the middle lobe gives 1 and the folded outer pair 0.15; the sum is
// capped at 1.1, so the result is 0.24 + 0.99 = 1.23, and far away it sinks to 0.24. Tone keeps
// any brightness below 1: an input of 1 comes out near 0.78.
const char* const kLighting = BAIZE_LIGHTING;

namespace {

// Works only behind the prefix SurfaceFragment writes, which supplies the version line and the
// material constants. In main, flat, shadow and glow return before Tone, so their values reach the
// frame as given; hole cutting comes before the lit materials. Cells shifts a point by its row's
// stagger before numbering its cell: with 14 x 6 cells and stagger 0.5, the point (10, 8) is in
// row 1, moves to x = 17 and lands in cell (1, 1) at (3, 2) from its corner. A seam of 0.7 covers
// 0.35 on either side of an edge, so that point is clear of it.
const char* const kSurfaceBody = R"(
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec2 v_uv;
out vec4 o_colour;
uniform vec4 u_flat;
uniform vec3 u_cloth;
uniform vec3 u_wood_dark;
uniform vec3 u_wood_light;
uniform vec3 u_metal;
uniform vec3 u_liner;
uniform vec3 u_floor_a;
uniform vec3 u_floor_b;
uniform vec4 u_floor_cell;  // cell size along x and z, stagger, seam
uniform vec3 u_floor_mix;   // checker, variance, grain
uniform vec3 u_wall;
uniform vec3 u_wall_trim;
uniform vec4 u_wall_cell;  // cell size along the wall and up it, stagger, seam
uniform vec3 u_wall_mix;
uniform vec3 u_pockets[6];  // x, z, radius
uniform sampler2D u_nap;    // the cloth's fibre, tiling
uniform vec2 u_cloth_half;  // half width and length of the playing area
uniform vec2 u_table_half;  // the rails' outer edges
)" BAIZE_LIGHTING R"(
const float kFloorY = -68.0;
const float kChairRail = 20.0;  // a metre over the floor

float InPocket(vec2 p) {
  float inside = 0.0;
  for (int i = 0; i < 6; ++i) {
    inside = max(inside, step(distance(p, u_pockets[i].xy), u_pockets[i].z));
  }
  return inside;
}

// How far outside the nearest hole's edge a point lies.
float PocketRing(vec2 p) {
  float nearest = 1e6;
  for (int i = 0; i < 6; ++i) nearest = min(nearest, distance(p, u_pockets[i].xy) - u_pockets[i].z);
  return nearest;
}

const bool kCutsHoles = kMaterial == kClothByHole || kMaterial == kWoodByHole;

vec3 Lit(vec3 albedo, vec3 n, vec3 p, float gloss, float shine) {
  vec3 l = normalize(kLampAt - p);
  vec3 v = normalize(u_eye - p);
  vec3 h = normalize(l + v);
  float pool = LampPool(p);
  float diffuse = max(dot(n, l), 0.0) * pool;
  float highlight = pow(max(dot(n, h), 0.0), gloss) * shine * pool;
  return albedo * (u_ambient + u_lamp * diffuse) + u_lamp * highlight;
}

// 0 to 1 from a cell's number, by multiplies and fractions alone: cheaper than a sine.
float Hash(vec2 id) {
  vec3 q = fract(vec3(id.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

// A surface laid in cells (tiles, boards, slabs, bricks): each cell's tone between a and b, its
// grain, and the seams, which fade into their average tone once they are finer than a pixel.
vec3 Cells(vec2 q, vec4 cell, vec3 mixes, vec3 a, vec3 b) {
  float row = floor(q.y / cell.y);
  q.x += row * cell.z * cell.x;
  vec2 id = vec2(floor(q.x / cell.x), row);
  vec2 f = q - id * cell.xy;
  float h = Hash(id);
  float tone = clamp(mod(id.x + id.y, 2.0) * mixes.x + (h - 0.5) * mixes.y, 0.0, 1.0);
  vec3 c = mix(a, b, tone);
  vec2 w = fwidth(q) + vec2(1e-3);
  float grain = sin(f.x * 7.0 + f.y * 0.05 + h * 20.0);
  c *= 1.0 + mixes.z * 0.14 * grain * clamp(1.0 - w.x * 2.0, 0.0, 1.0);
  vec2 edge = min(f, cell.xy - f);
  vec2 cover = clamp((0.5 * cell.w - edge) / w + 0.5, 0.0, 1.0) * clamp(cell.w / w, 0.0, 1.0);
  return c * (1.0 - 0.6 * max(cover.x, cover.y));
}

vec3 Cloth(vec3 p, vec3 n) {
  // Fine fibre over a broad, slow mottle; the nap catches the lamp a little along z.
  float fibre = texture(u_nap, p.xz * vec2(0.55, 0.16)).r;
  float mottle = 0.5 + 0.5 * sin(p.x * 0.13 + sin(p.z * 0.07) * 1.7) * sin(p.z * 0.11 + p.x * 0.03);
  float nap = 0.9 + 0.12 * fibre + 0.08 * mottle;
  vec2 edge = u_cloth_half - abs(p.xz);
  // The cushions shade the cloth along their feet.
  float by_rail = smoothstep(-1.0, 5.0, min(edge.x, edge.y));
  vec3 c = Lit(u_cloth * nap, n, p, 6.0, 0.035 * fibre);
  return c * mix(0.5, 1.0, by_rail);
}

vec3 Cushion(vec3 p, vec3 n) {
  float fibre = texture(u_nap, p.xz * vec2(0.55, 0.16) + p.y).r;
  vec3 c = Lit(u_cloth * (0.84 + 0.12 * fibre), n, p, 6.0, 0.03);
  // The nose's face looks away from the lamp, but the lit bed in front of it throws light back.
  c += u_cloth * u_lamp * 0.3 * LampPool(p) * (1.0 - max(n.y, 0.0));
  // The nose's face, under its lip, is in its own shadow; the rounded lip catches the lamp, and
  // the flat top behind it sits a little darker than the bed, as the cloth stretched over it does.
  float lip = smoothstep(0.0, 3.4, p.y) * mix(0.72, 1.05, smoothstep(0.97, 0.75, n.y));
  // The cloth wrapped round a cut face turns into the pocket, away from the lamp.
  float cut = step(v_uv.x, -0.5);
  return c * (0.7 + 0.3 * lip) * smoothstep(-3.5, 0.5, p.y) * (1.0 - 0.6 * cut);
}

vec3 Wood(vec3 p, vec3 n) {
  bool long_rail = abs(p.x) > u_cloth_half.x + 4.0 && abs(p.z) < u_cloth_half.y + 4.0;
  float along = long_rail ? p.z : p.x;
  float across = long_rail ? p.x : p.z;
  float grain = sin(across * 4.0 + sin(along * 0.09 + across) * 2.5 + along * 0.02);
  float figure = sin(along * 0.31 + across * 1.7 + sin(along * 0.05) * 3.0);
  vec3 albedo = mix(u_wood_dark, u_wood_light, 0.35 + 0.25 * grain + 0.1 * figure);
  float shine = 1.0;
  if (kCutsHoles) {
    float ring = PocketRing(p.xz);
    // Leather lines the cut round each hole, finished with a thin metal bead.
    float px = fwidth(ring);
    float leather = 1.0 - smoothstep(1.3 - px, 1.3 + px, ring);
    float bead = smoothstep(1.25 - px, 1.3 + px, ring) * (1.0 - smoothstep(1.5 - px, 1.55 + px, ring));
    albedo = mix(albedo, u_liner * (0.7 + 0.6 * smoothstep(0.0, 1.3, ring)), leather);
    albedo = mix(albedo, u_metal * 0.8, bead);
    shine += 2.0 * bead;
  } else if (n.y > 0.5) {
    // Sights every quarter of a long rail and of the end rails' width.
    vec2 rail_mid = u_cloth_half + vec2(9.6);
    vec2 q = long_rail ? vec2(abs(p.x) - rail_mid.x, mod(p.z + 12.5, 25.0) - 12.5)
                       : vec2(mod(p.x + 12.5, 25.0) - 12.5, abs(p.z) - rail_mid.y);
    bool skip = long_rail && abs(p.z) < 12.0;
    float d = abs(q.x) + abs(q.y);
    float sight = skip ? 0.0 : 1.0 - smoothstep(0.8 - fwidth(d), 0.8 + fwidth(d), d);
    albedo = mix(albedo, u_metal, sight);
    shine += 2.0 * sight;
  } else {
    // The apron stands out of the pool, in the lamp's edge.
    albedo *= 0.75;
  }
  // Satin: a broad soft sheen under a faint sharp one.
  vec3 l = normalize(kLampAt - p);
  vec3 h = normalize(l + normalize(u_eye - p));
  float pool = LampPool(p);
  float nh = max(dot(n, h), 0.0);
  float highlight = (0.16 * pow(nh, 18.0) + 0.12 * pow(nh, 120.0)) * shine * pool;
  return albedo * (u_ambient + u_lamp * max(dot(n, l), 0.0) * pool) + u_lamp * highlight;
}

// The well under a hole: the leather liner at its mouth, dark below.
vec3 Pocket(vec3 p, vec3 n, float depth) {
  float lit = LampPool(p);
  vec3 leather = u_liner * (u_ambient + u_lamp * 0.25 * lit);
  return mix(leather, vec3(0.002), smoothstep(0.0, 0.2, depth));
}

vec3 Floor(vec3 p) {
  vec3 albedo = Cells(p.xz, u_floor_cell, u_floor_mix, u_floor_a, u_floor_b);
  float far = dot(p.xz, p.xz) / 30000.0;
  float pool = 1.0 / (1.0 + far * sqrt(far));
  // Under the table the lamp does not reach.
  vec2 out_of_table = max(abs(p.xz) - u_table_half, 0.0);
  float under = clamp(dot(out_of_table, out_of_table) / 1600.0, 0.0, 1.0);
  return albedo * (u_ambient * 0.55 + u_lamp * 0.28 * pool * (0.25 + 0.75 * under));
}

vec3 Wall(vec3 p, vec3 n) {
  float along = abs(n.x) > 0.5 ? p.z : p.x;
  float height = p.y - kFloorY;
  vec3 albedo = Cells(vec2(along, height), u_wall_cell, u_wall_mix, u_wall, u_wall * 0.8);
  // Panelling below a rail at a metre, and a skirting board.
  float px = fwidth(p.y);
  float below = 1.0 - smoothstep(kChairRail - px, kChairRail + px, p.y);
  float rail = smoothstep(kChairRail - 1.5 - px, kChairRail - 1.5, p.y) *
               (1.0 - smoothstep(kChairRail + 1.5, kChairRail + 1.5 + px, p.y));
  albedo = mix(albedo, u_wall_trim * (0.35 + 0.15 * step(6.0, mod(along, 40.0))), below);
  albedo = mix(albedo, u_wall_trim * 1.6, rail);
  albedo *= 1.0 - 0.4 * (1.0 - smoothstep(0.0, 8.0, height));
  // Lit softly from the lamp's spill, fading up into the dark over it.
  float spill = 1.0 / (1.0 + dot(p.xz, p.xz) / 160000.0);
  float fade = smoothstep(230.0, -40.0, p.y);
  return albedo * (u_ambient * 0.8 + u_lamp * 0.06 * spill) * (0.35 + 0.65 * fade);
}

void main() {
  vec3 n = normalize(v_normal);
  vec3 p = v_world;
  if (kMaterial == kFlat) {
    o_colour = u_flat;
    return;
  }
  if (kMaterial == kShadow) {
    // uv is the offset from the ball's contact point, normal.xz where the lamp throws the
    // penumbra, both in ball radii.
    float umbra = 1.0 - smoothstep(0.3, 1.15, length(v_uv));
    float penumbra = 1.0 - smoothstep(0.4, 1.9, distance(v_uv, v_normal.xz));
    o_colour = vec4(vec3((1.0 - 0.5 * penumbra) * (1.0 - 0.45 * umbra)), 1.0);
    return;
  }
  if (kMaterial == kGlow) {
    float across = v_uv.y;
    float soft = smoothstep(0.0, 0.45, across) * smoothstep(1.0, 0.55, across);
    o_colour = vec4(u_flat.rgb, u_flat.a * soft);
    return;
  }
  if (kMaterial == kShade) {
    // The enamel outside catches the room; inside glows with the lamp.
    vec3 shade = gl_FrontFacing ? Lit(u_wall_trim * 0.5, n, p, 40.0, 0.3) + u_ambient * 0.05
                                : u_lamp * (0.55 + 0.45 * v_uv.x);
    o_colour = vec4(Tone(shade), 1.0);
    return;
  }
  if (kCutsHoles && InPocket(p.xz) > 0.5) discard;
  vec3 c;
  if (kMaterial == kCloth || kMaterial == kClothByHole) c = Cloth(p, n);
  else if (kMaterial == kCushion) c = Cushion(p, n);
  else if (kMaterial == kWood || kMaterial == kWoodByHole) c = Wood(p, n);
  else if (kMaterial == kPocket) c = Pocket(p, n, v_uv.x);
  else if (kMaterial == kFloor) c = Floor(p);
  else c = Wall(p, n);
  o_colour = vec4(Tone(c), 1.0);
}
)";

}  // namespace

// In the order of the materials' values.
constexpr const char* kMaterialNames[] = {
    "kCloth",  "kCushion", "kWood",  "kPocket", "kFloor",       "kFlat",
    "kShadow", "kGlow",    "kShade", "kWall",   "kClothByHole", "kWoodByHole",
};
// Catches a missing or extra name, but not a wrong order. With kFlat and kShadow swapped in the
// list, the program for kFlat would define kShadow as 5 and run the shadow branch. A new material
// needs its enum value, the count and its name here changed together.
static_assert(std::size(kMaterialNames) == kMaterialCount);

// Builds the source in a fixed order: version line, material numbers, the chosen material, then
// the shared body. GLSL wants #version ahead of all other code, so the body carries none and
// nothing may be put before it. For kCushion the prefix defines kCloth = 0 up to kWoodByHole = 11
// and then kMaterial = 1. The text is returned by value, so a caller passing its c_str() to Shader
// must keep the string alive through that constructor.
std::string SurfaceFragment(Material material) {
  // Constants the compiler folds, so each program keeps only its own material's code.
  std::string source = "#version 300 es\n";
  // All the names are declared in each program, not just the chosen one, because the body compares
  // kMaterial with many of them. An undeclared name is a compile error even in a branch that is
  // never taken.
  for (int m = 0; m < kMaterialCount; ++m)
    source += "const int " + std::string(kMaterialNames[m]) + " = " + std::to_string(m) + ";\n";
  // The choice is a const int and not a uniform, so the comparisons in the body, and kCutsHoles
  // built from them, are constant expressions that can be settled when the program is compiled. It
  // must stand before the body, which uses it at global scope.
  return source + "const int kMaterial = " + std::to_string(material) + ";\n" + kSurfaceBody;
}

// The index is not range-checked, so pass an enumerator and not kMaterialCount. The pointer is to
// a string literal and stays valid for the whole run; the caller must not free it.
const char* MaterialName(Material material) {
  return kMaterialNames[material];
}

// The normal turned into the ball's own frame serves as the point on a unit sphere, so the pattern
// rolls with the ball. The transpose undoes u_orientation only while that is a pure rotation. A
// striped ball is coloured where |y| is under 0.55 and white beyond; number discs sit at both ends
// of x, and z changes sign between them so neither reads mirrored. For number 6 the cell is (2,
// 1), and the disc's centre samples the atlas at (0.625, 0.375). Atlas rows run downward, hence
// the minus on q.y. Fresnel lifts reflections from 0.05 face on to 1 at the rim.
const char* const kBallFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec2 v_uv;
out vec4 o_colour;
uniform mat3 u_orientation;  // the ball's own frame to the table's
uniform vec3 u_colour;
uniform int u_striped;
uniform int u_number;        // 0 for none
uniform sampler2D u_numbers;
uniform samplerCube u_environment;
uniform int u_reflections;
uniform vec3 u_cloth;
)" BAIZE_LIGHTING R"(
const float kStripe = 0.55;
const float kCircleCos = 0.90;

vec3 Albedo(vec3 local) {
  vec3 white = vec3(0.86, 0.84, 0.78);
  vec3 albedo = u_striped == 1 ? white : u_colour;
  float band = fwidth(local.y) * 1.5;
  if (u_striped == 1) albedo = mix(u_colour, white, smoothstep(kStripe - band, kStripe + band, abs(local.y)));
  if (u_number == 0) return albedo;
  float edge = fwidth(local.x) * 1.5;
  float inside = smoothstep(kCircleCos - edge, kCircleCos + edge, abs(local.x));
  if (inside <= 0.0) return albedo;
  float sinr = sqrt(1.0 - kCircleCos * kCircleCos);
  vec2 q = vec2(local.x > 0.0 ? -local.z : local.z, local.y) / sinr;
  vec2 cell = vec2(mod(float(u_number), 4.0), floor(float(u_number) / 4.0));
  vec2 uv = (cell + vec2(0.5 + 0.5 * q.x, 0.5 - 0.5 * q.y)) / 4.0;
  float ink = texture(u_numbers, uv).r;
  vec3 disc = mix(white, vec3(0.015), ink);
  return mix(albedo, disc, inside);
}

void main() {
  vec3 n = normalize(v_normal);
  vec3 local = transpose(u_orientation) * n;
  vec3 p = v_world;
  vec3 v = normalize(u_eye - p);
  vec3 l = normalize(kLampAt - p);
  vec3 h = normalize(l + v);
  float pool = LampPool(p);
  vec3 albedo = Albedo(local);
  // The lit cloth bounces its colour onto the lower half; a little of the lamp wraps round.
  vec3 bounce = u_cloth * u_lamp * 0.5 * pool * (0.5 - 0.5 * n.y);
  vec3 ambient = u_ambient * (0.9 + 0.3 * n.y) + bounce + u_lamp * 0.1 * pool;
  float wrap = 0.5 + 0.5 * dot(n, l);
  vec3 c = albedo * (ambient + u_lamp * wrap * wrap * pool);
  float fresnel = 0.05 + 0.95 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
  if (u_reflections == 1) {
    vec3 mirrored = texture(u_environment, reflect(-v, n)).rgb;
    c += mirrored * mirrored * 2.0 * fresnel;
  }
  c += u_lamp * pow(max(dot(n, h), 0.0), 300.0) * 4.0 * pool;
  c += u_lamp * pow(max(dot(n, h), 0.0), 30.0) * 0.08 * pool;
  o_colour = vec4(Tone(c), 1.0);
}
)";

}  // namespace engine::render
