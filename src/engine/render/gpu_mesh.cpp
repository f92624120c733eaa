/*
 * Uploads a mesh once into static buffers and replays it with one indexed draw. The vertex array
 * object keeps the attribute layout and the index buffer, so drawing needs only that object bound.
 * One owner holds the GL names; a move hands them over and leaves zeros behind, on which releasing
 * and drawing do nothing.
 */
#include "engine/render/gpu_mesh.h"

#include <cstddef>
#include <utility>

namespace engine::render {

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ibo_);
  // The vertex array records this binding, so the index buffer must be bound while vao_ is and
  // must not be unbound before it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  Release();
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept {
  *this = std::move(other);
}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this != &other) {
    // Release zeroes the members first, so the swaps leave the source empty. Without the self
    // check, a self-move would delete its own buffers.
    Release();
    std::swap(vao_, other.vao_);
    std::swap(vbo_, other.vbo_);
    std::swap(ibo_, other.ibo_);
    std::swap(count_, other.count_);
  }
  return *this;
}

void GpuMesh::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  count_ = 0;
}

void GpuMesh::Draw(GLenum mode) const {
  if (count_ == 0) return;
  glBindVertexArray(vao_);
  glDrawElements(mode, count_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace engine::render
