/*
 * Draws one frame of the pool scene with OpenGL from a FrameScene and a camera pose. The
 * constructor turns the physics' table into GPU meshes once and builds one shader for each
 * material, so a frame only sends uniforms, binds textures and draws. Draw is the entry: it resets
 * the GL state, then runs the opaque passes before the blended marks and lines, which need the
 * finished cloth and depth beneath them. The passes share the current program, texture unit 0 and
 * the cull, blend and depth-write switches, so a pass that changes a switch puts it back.
 */
#include "engine/render/table_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "engine/render/ball_look.h"
#include "engine/render/cloth_nap.h"
#include "engine/render/cue_mesh.h"
#include "engine/render/cue_shader.h"
#include "engine/render/environment_map.h"
#include "engine/render/line_mesh.h"
#include "engine/render/marker_mesh.h"
#include "engine/render/number_atlas.h"
#include "engine/render/shader_sources.h"
#include "engine/render/shadow_mesh.h"
#include "engine/render/table_mesh.h"

namespace engine::render {
namespace {

constexpr int kNumberCell = 64;  // texels of one number in the atlas
// Sizes the cue's mesh and also tells CueRaise whether the cue reaches a cushion, so the two
// agree.
constexpr float kCueLength = table::CueLayout::kLength;
constexpr float kCueRaise = 0.09f;         // the butt's lift, radians
constexpr float kCueRailClearance = 1.0f;  // the shaft's radius there and a little air
constexpr float kCushionLipDepth = 0.9f;   // from a cushion's nose back to its flat top
// About 17 degrees, against about 5 for kCueRaise; it must stay the larger of the two, as they are
// the bounds of a clamp.
constexpr float kCueSteepest = 0.3f;       // radians
constexpr int kNapSize = 128;              // texels along the cloth's fibre tile
// The shades show only to an eye this far under their rims: any higher and they would stand
// between it and the table, or round it.
constexpr float kShadeClearance = 4;
// Where the shaders put the lamp; the shadows fall away from it.
constexpr glm::vec3 kLampAt{0, 120, 0};

GLuint MakeNapTexture() {
  const auto texels = PaintNap(kNapSize);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // One byte a texel, so shaders find the value in the red channel.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNapSize, kNapSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               texels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // The fibre is fine noise: the nearest mip level is enough and costs half of blending two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeats both ways, so the tile can cover a cloth of any size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

GLuint MakeNumberTexture() {
  const NumberAtlas atlas = SetNumbers(kNumberCell);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed without padding; GL's default of 4 would misread an atlas whose width is not a
  // multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size, atlas.size, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.coverage.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // Blends two mip levels, so a number does not jump in sharpness as its ball moves nearer or
  // farther.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// Repaints the cube map under the same texture name, so a change of room needs no new texture. The
// faces must come in GL's order, +x, -x, +y, -y, +z, -z, because the loop counts up from the first
// target.
void FillEnvironment(GLuint texture, const RoomStyle& room, int size) {
  const auto faces = PaintEnvironment(room, size);
  glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
  // Three bytes a texel: a face 10 texels wide has rows of 30 bytes, which the default alignment
  // would read as 32.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int face = 0; face < 6; ++face) {
    glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGB8, size, size,
                 0, GL_RGB, GL_UNSIGNED_BYTE, faces[static_cast<std::size_t>(face)].data());
  }
  // No mip levels are made here, and GL's default filter expects them: without this line the cube
  // map would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Set(Shader& s, const char* name, glm::vec3 v) {
  glUniform3fv(s.Uniform(name), 1, glm::value_ptr(v));
}

// Packs a pattern into a vec4 and a vec3; the order of the parts is a contract with the shader
// that unpacks them. The shader must be in use.
void SetCells(Shader& s, const char* cell, const char* mixes, const CellPattern& p) {
  glUniform4f(s.Uniform(cell), p.size.x, p.size.y, p.stagger, p.seam);
  glUniform3f(s.Uniform(mixes), p.checker, p.variance, p.grain);
}

}  // namespace

// Needs a current GL context, as do the destructor and the draw calls. A shader that fails to
// build is not reported here: ask Ready or Problems afterwards.
TableRenderer::TableRenderer(const physics::TableGeometry& table, int level)
    : table_(table),
      level_(level),
      settings_(LevelSettings(level)),
      room_(&Rooms()[0]),
      ball_(kSceneVertex, kBallFragment),
      cue_shader_(kSceneVertex, CueFragment().c_str()) {
  for (int m = 0; m < kMaterialCount; ++m) {
    surfaces_[static_cast<std::size_t>(m)] =
        std::make_unique<Shader>(kSceneVertex, SurfaceFragment(static_cast<Material>(m)).c_str());
  }
  const TableMesh mesh = BuildTableMesh(table_);
  cloth_ = GpuMesh(mesh.cloth.open);
  cloth_by_hole_ = GpuMesh(mesh.cloth.by_hole);
  cushions_ = GpuMesh(mesh.cushions);
  wood_ = GpuMesh(mesh.wood.open);
  wood_by_hole_ = GpuMesh(mesh.wood.by_hole);
  pockets_ = GpuMesh(mesh.pockets);
  floor_ = GpuMesh(mesh.floor);
  walls_ = GpuMesh(mesh.walls);
  lamp_ = GpuMesh(mesh.lamp);
  sphere_ = GpuMesh(Sphere(settings_.sphere_slices, settings_.sphere_slices / 2));
  small_sphere_ = GpuMesh(Sphere(settings_.small_sphere_slices, settings_.small_sphere_slices / 2));
  cue_ = GpuMesh(CueMesh(kCueLength, level > 0 ? 24 : 12));
  numbers_ = MakeNumberTexture();
  nap_ = MakeNapTexture();
  // The name must exist before SetRoom, which fills the texture.
  glGenTextures(1, &environment_);
  SetRoom(room_->name);
}

TableRenderer::~TableRenderer() {
  glDeleteTextures(1, &numbers_);
  glDeleteTextures(1, &nap_);
  glDeleteTextures(1, &environment_);
}

// Joins the problems into one line, as in "a; b". The string is cleared first, so true always
// comes with an empty error.
bool TableRenderer::Ready(std::string& error) const {
  error.clear();
  for (const std::string& problem : Problems()) error += (error.empty() ? "" : "; ") + problem;
  return error.empty();
}

std::vector<std::string> TableRenderer::Problems() const {
  std::vector<std::string> problems;
  const auto check = [&](const Shader& shader, std::string_view name) {
    if (auto problem = BuildProblem(shader, name)) problems.push_back(std::move(*problem));
  };
  check(ball_, "ball");
  check(cue_shader_, "cue");
  for (int m = 0; m < kMaterialCount; ++m) {
    const auto material = static_cast<Material>(m);
    check(*surfaces_[static_cast<std::size_t>(m)],
          std::string("surface ") + MaterialName(material));
  }
  return problems;
}

// Only the reflections are repainted here; the room's colours reach the shaders with the next
// Draw, which sends them every frame.
void TableRenderer::SetRoom(std::string_view name) {
  room_ = &RoomNamed(name);
  FillEnvironment(environment_, *room_, settings_.environment_size);
}

void TableRenderer::SetFrameUniforms(Shader& s, const camera::CameraPose& camera,
                                     const glm::mat4& view_proj) {
  // glUniform calls write to the program in use, so this comes before all of them.
  s.Use();
  glUniformMatrix4fv(s.Uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
  // Table meshes are already in table units, so they keep the identity; balls and cue overwrite it
  // with their own matrix.
  glUniformMatrix4fv(s.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(glm::mat4(1)));
  Set(s, "u_eye", camera.eye);
  Set(s, "u_lamp", room_->lamp);
  Set(s, "u_ambient", room_->ambient);
  Set(s, "u_cloth", room_->cloth);
}

// Call it with the shader in use, as SetFrameUniforms leaves it.
void TableRenderer::SetRoomUniforms(Shader& s) {
  const RoomStyle& room = *room_;
  Set(s, "u_wood_dark", room.wood_dark);
  Set(s, "u_wood_light", room.wood_light);
  Set(s, "u_metal", room.metal);
  Set(s, "u_liner", room.liner);
  Set(s, "u_floor_a", room.floor_a);
  Set(s, "u_floor_b", room.floor_b);
  SetCells(s, "u_floor_cell", "u_floor_mix", room.floor);
  Set(s, "u_wall", room.wall);
  Set(s, "u_wall_trim", room.wall_trim);
  SetCells(s, "u_wall_cell", "u_wall_mix", room.wall_cells);
  glUniform2f(s.Uniform("u_table_half"), kTableOuterHalfWidth, kTableOuterHalfLength);
  glUniform2f(s.Uniform("u_cloth_half"), static_cast<float>(table_.half_width),
              static_cast<float>(table_.half_length));
  glm::vec3 pockets[6];
  for (std::size_t i = 0; i < 6; ++i) {
    const physics::Pocket& p = table_.pockets[i];
    // x and y hold the hole's centre on the cloth plane, z its radius.
    pockets[i] = {static_cast<float>(p.hole.x), static_cast<float>(p.hole.z),
                  static_cast<float>(p.hole_radius)};
  }
  // Sends 18 floats from the first one on, relying on the vec3s lying in the array without gaps.
  glUniform3fv(s.Uniform("u_pockets"), 6, glm::value_ptr(pockets[0]));
  // Texture unit 0, where DrawTable binds the fibre.
  glUniform1i(s.Uniform("u_nap"), 0);
}

// Switches to a material's program and leaves it in use. Its uniforms persist from the loop in
// Draw, so callers set only what is their own.
Shader& TableRenderer::Surface(Material material) {
  Shader& s = *surfaces_[static_cast<std::size_t>(material)];
  s.Use();
  return s;
}

// Draws into whatever framebuffer and viewport are bound; width and height serve the projection
// and the balls' detail. Both must be above zero.
void TableRenderer::Draw(const FrameScene& scene, const camera::CameraPose& camera, int width,
                         int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const glm::mat4 view_proj = ProjectionMatrix(camera, aspect) * ViewMatrix(camera);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glClearColor(0.01f, 0.015f, 0.025f, 1);
  // Clearing depth obeys the depth-write switch, so a pass that left it off would carry this
  // frame's depth into the next.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Nearest first, so that the depth test spares the pixels hidden behind: the balls, the cue,
  // the table, the room; then what is blended over the cloth.
  SetFrameUniforms(ball_, camera, view_proj);
  DrawBalls(scene, camera, height);
  // Every surface gets its uniforms before any is drawn, since the table, the marks and the lines
  // all pick from these programs.
  for (const auto& surface : surfaces_) {
    SetFrameUniforms(*surface, camera, view_proj);
    SetRoomUniforms(*surface);
  }
  DrawCue(scene, camera, view_proj);
  // With the rims at 63 and a clearance of 4, an eye at height 58 sees the shades and one at 60
  // does not.
  DrawTable(camera.eye.y < kShadeRim - kShadeClearance);
  DrawMarks(scene);
  DrawLines(scene);
}

void TableRenderer::DrawTable(bool eye_under_lamp) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, nap_);
  Surface(kCushion);
  cushions_.Draw();
  Surface(kWood);
  wood_.Draw();
  Surface(kWoodByHole);
  wood_by_hole_.Draw();
  Surface(kCloth);
  cloth_.Draw();
  Surface(kClothByHole);
  cloth_by_hole_.Draw();
  Surface(kPocket);
  pockets_.Draw();
  // From above the shades would stand in front of the table: they show only from under them.
  if (eye_under_lamp) {
    Surface(kShade);
    // A shade is a single sheet seen from inside and outside, so neither side may be culled.
    glDisable(GL_CULL_FACE);
    lamp_.Draw();
    glEnable(GL_CULL_FACE);
  }
  Surface(kFloor);
  floor_.Draw();
  Surface(kWall);
  walls_.Draw();
}

void TableRenderer::DrawMarks(const FrameScene& scene) {
  glDisable(GL_CULL_FACE);
  // Marks are still tested against depth, so balls hide them, but they write none: overlapping
  // marks blend rather than cut each other out.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  if (settings_.shadows) {
    const MeshData shadows = ShadowMesh(scene, static_cast<float>(table_.ball_radius), kLampAt);
    if (!shadows.indices.empty()) {
      Surface(kShadow);
      // Where the shader gives 0.6, cloth of 0.5 becomes 0.3; a second such shadow on top takes it
      // to 0.18.
      glBlendFunc(GL_DST_COLOR, GL_ZERO);  // multiplies the lit cloth
      GpuMesh(shadows).Draw();
    }
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Shader& s = Surface(kGlow);
  for (const MarkerDraw& mark : MarkerMeshes(scene, table_)) {
    // Sent for each mark, since they all share one program.
    glUniform4fv(s.Uniform("u_flat"), 1, glm::value_ptr(mark.colour));
    GpuMesh(mark.mesh).Draw();
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Expects ball_ to be in use with its frame uniforms set, as Draw does just before.
void TableRenderer::DrawBalls(const FrameScene& scene, const camera::CameraPose& camera,
                              int height) {
  Shader& s = ball_;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, numbers_);
  glUniform1i(s.Uniform("u_numbers"), 0);
  // The cube map needs a unit of its own: GL refuses to draw when samplers of different types
  // point at the same unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_CUBE_MAP, environment_);
  glUniform1i(s.Uniform("u_environment"), 1);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(s.Uniform("u_reflections"), settings_.reflections ? 1 : 0);
  Set(s, "u_cloth", room_->cloth);
  const auto radius = static_cast<float>(table_.ball_radius);
  // How many pixels one table unit covers at distance 1. With a height of 720 and a field of view
  // of 0.7 it is about 986, so a unit 200 away covers about 4.9.
  const float pixels_per_unit_at_1 = static_cast<float>(height) / (2 * std::tan(camera.fov_y / 2));
  for (int ball = 0; ball < physics::kBallCount; ++ball) {
    const BallDraw& b = scene.balls[static_cast<std::size_t>(ball)];
    if (!b.shown) continue;
    const BallLook look = LookOf(ball);
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), b.centre), glm::vec3(radius));
    glUniformMatrix4fv(s.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(s.Uniform("u_orientation"), 1, GL_FALSE, glm::value_ptr(b.orientation));
    Set(s, "u_colour", look.colour);
    glUniform1i(s.Uniform("u_striped"), look.striped ? 1 : 0);
    glUniform1i(s.Uniform("u_number"), look.numbered ? ball : 0);
    // Kept at 1 or more, so an eye at the ball's centre cannot cause a division by zero.
    const float distance = std::fmax(glm::distance(camera.eye, b.centre), 1.0f);
    const bool small = radius * pixels_per_unit_at_1 / distance < kSmallBallPixels;
    (small ? small_sphere_ : sphere_).Draw();
  }
}

void TableRenderer::DrawCue(const FrameScene& scene, const camera::CameraPose& camera,
                            const glm::mat4& view_proj) {
  const BallDraw& cue_ball = scene.balls[0];
  // The cue is placed from the cue ball's centre, so it goes when that ball is not shown.
  if (!scene.cue.cue_shown || !cue_ball.shown) return;
  const auto angle = static_cast<float>(scene.cue.cue_angle);
  // Held to 0 to 1, so the tip never enters the ball nor goes back beyond the full reach.
  const float pull = static_cast<float>(std::fmax(0.0, std::fmin(1.0, scene.cue.pull_back)));
  const float back = static_cast<float>(table_.ball_radius) + kCueGap + pull * kCuePullBackReach;
  // The tube runs along +z from its tip; turn it to point along the shot, butt raised.
  const glm::vec3 dir{std::cos(angle), 0, std::sin(angle)};
  const glm::vec3 tip = cue_ball.centre - dir * back;
  glm::mat4 model = glm::translate(glm::mat4(1), tip);
  // Matrices apply last to first: the butt is raised about the tip, then the cue is turned, then
  // moved. For a shot along +x the turn is a quarter circle that sends the tube's +z to -x, behind
  // the ball.
  model = glm::rotate(model, std::atan2(-dir.x, -dir.z), glm::vec3(0, 1, 0));
  model = glm::rotate(model, -CueRaise(tip, dir), glm::vec3(1, 0, 0));
  Shader& s = cue_shader_;
  SetFrameUniforms(s, camera, view_proj);
  glUniformMatrix4fv(s.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(model));
  SetCueLook(s, scene.cue.cue_look);
  glDisable(GL_CULL_FACE);
  cue_.Draw();
  glEnable(GL_CULL_FACE);
}

// Finds the lift, in radians, that carries the shaft over the cushion behind the shot. dir must be
// level and of length 1, so that reach comes out in table units.
float TableRenderer::CueRaise(glm::vec3 tip, glm::vec3 dir) const {
  // Behind the tip the cue must clear the cushion and the rail: the nose line, then the top.
  const glm::vec2 half{static_cast<float>(table_.half_width),
                       static_cast<float>(table_.half_length)};
  float reach = 1e9f;
  for (int axis = 0; axis < 2; ++axis) {
    const float d = -(axis == 0 ? dir.x : dir.z);
    if (std::fabs(d) < 1e-6f) continue;
    const float from = axis == 0 ? tip.x : tip.z;
    // Distance back from the tip to the nose line on this axis; the nearer of the two counts. With
    // the tip at x = 10, a half width of 50 and a shot along +x, it is (-50 - 10) / -1 = 60.
    reach = std::fmin(reach, ((d > 0 ? half[axis] : -half[axis]) - from) / d);
  }
  if (reach >= kCueLength) return kCueRaise;
  // Over the cushion's top, which starts a little behind its nose; no steeper than a cue laid
  // on the rail for a ball near it, which would stand in front of the view.
  const float over = kCushionTop + kCueRailClearance - tip.y;
  // The floor of 1 covers a tip at or past the nose line, where reach is zero or negative. If over
  // is 3, a reach of 9.1 gives atan(0.3), about 0.29; a reach of 5.1 gives about 0.46, which the
  // clamp cuts to 0.3.
  const float lift = std::atan(over / std::fmax(reach + kCushionLipDepth, 1.0f));
  return std::clamp(lift, kCueRaise, kCueSteepest);
}

void TableRenderer::DrawLines(const FrameScene& scene) {
  const MeshData lines = AimLineMesh(scene, static_cast<float>(table_.ball_radius));
  // Leaves before any GL state is changed, so there is nothing to restore.
  if (lines.indices.empty()) return;
  const GpuMesh mesh(lines);
  Shader& s = Surface(kFlat);
  // An alpha of 0.8 lets a fifth of what lies beneath show through.
  glUniform4f(s.Uniform("u_flat"), 0.95f, 0.95f, 0.92f, 0.8f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  mesh.Draw();
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
}

}  // namespace engine::render
