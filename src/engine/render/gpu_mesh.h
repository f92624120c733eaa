#pragma once
// A mesh uploaded to GL: vertex array, vertex and index buffers. Lives no longer than the context.

#include <GLES3/gl3.h>

#include "engine/render/mesh_data.h"

namespace engine::render {

class GpuMesh {
 public:
  GpuMesh() = default;
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw(GLenum mode = GL_TRIANGLES) const;
  bool Empty() const { return count_ == 0; }

 private:
  void Release();

  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace engine::render
