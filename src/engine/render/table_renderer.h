#pragma once
// Draws the 3-D frame: the room, the table, the balls, the cue and its lines, into whatever
// framebuffer is bound. A frame goes: FrameTarget::Bind, TableRenderer::Draw,
// FrameTarget::FinishScene, then any 2-D pass on the same target (the UI), then
// FrameTarget::BlitToScreen or ReadRgba.
//
// Needs a current GLES 3 context for its whole life.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/table_camera.h"
#include "engine/physics/table_geometry.h"
#include "engine/render/frame_scene.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/graphics_level.h"
#include "engine/render/room_style.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

namespace engine::render {

class TableRenderer {
 public:
  TableRenderer(const physics::TableGeometry& table, int level);
  ~TableRenderer();
  TableRenderer(const TableRenderer&) = delete;
  TableRenderer& operator=(const TableRenderer&) = delete;

  // False, with the compiler's words in `error`, when a program did not build.
  bool Ready(std::string& error) const;
  // One line for each program that did not build, which draws nothing: see BuildProblem.
  std::vector<std::string> Problems() const;
  // A room by its scene's name; an unknown name gives the first room.
  void SetRoom(std::string_view name);
  const RoomStyle& Room() const { return *room_; }
  int Level() const { return level_; }
  const GraphicsLevel& Settings() const { return settings_; }

  void Draw(const FrameScene& scene, const camera::CameraPose& camera, int width, int height);

 private:
  void SetFrameUniforms(Shader& shader, const camera::CameraPose& camera,
                        const glm::mat4& view_proj);
  void SetRoomUniforms(Shader& shader);
  // Binds the program of `material`.
  Shader& Surface(Material material);
  void DrawTable(bool eye_under_lamp);
  // The balls' shadows and the match's marks, blended over the cloth.
  void DrawMarks(const FrameScene& scene);
  // `height`: the frame's in pixels, to pick each ball's mesh by its size on screen.
  void DrawBalls(const FrameScene& scene, const camera::CameraPose& camera, int height);
  // The cue in the look it was loaded with.
  void DrawCue(const FrameScene& scene, const camera::CameraPose& camera,
               const glm::mat4& view_proj);
  // The cue's lift at its tip, radians: enough to clear the cushion and rail behind the ball.
  float CueRaise(glm::vec3 tip, glm::vec3 dir) const;
  void DrawLines(const FrameScene& scene);

  physics::TableGeometry table_;
  int level_;
  GraphicsLevel settings_;
  const RoomStyle* room_;
  Shader ball_;
  Shader cue_shader_;
  std::array<std::unique_ptr<Shader>, kMaterialCount> surfaces_;
  GpuMesh cloth_, cloth_by_hole_, cushions_, wood_, wood_by_hole_, pockets_, floor_, walls_, lamp_;
  GpuMesh sphere_, small_sphere_, cue_;
  GLuint numbers_ = 0, nap_ = 0, environment_ = 0;
};

}  // namespace engine::render
