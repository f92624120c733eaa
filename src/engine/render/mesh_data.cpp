/*
 * Generates indexed triangle meshes on the CPU. Add returns the new vertex's index and Quad joins
 * four such indices into two triangles, so shapes are built by adding vertices and then linking
 * them. The sphere and the tube wind their triangles to face outward, and repeat the vertices at
 * the seam so that the texture coordinate round them can end at 1 where it began at 0.
 */
#include "engine/render/mesh_data.h"

#include <cmath>

namespace engine::render {
namespace {
constexpr float kPi = 3.14159265358979f;
}

std::uint32_t MeshData::Add(const Vertex& vertex) {
  vertices.push_back(vertex);
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshData::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  indices.insert(indices.end(), {a, b, c, a, c, d});
}

void MeshData::Append(const MeshData& other) {
  // Taken before the insertion: with 10 vertices already here, the other mesh's index 3 becomes
  // 13.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

void AddFlatQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  // The front is the side from which a, b, c run counter-clockwise; the three must not lie on one
  // line, or there is no normal.
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  mesh.Quad(mesh.Add({a, n, {0, 0}}), mesh.Add({b, n, {1, 0}}), mesh.Add({c, n, {1, 1}}),
            mesh.Add({d, n, {0, 1}}));
}

MeshData Sphere(int slices, int stacks) {
  MeshData mesh;
  for (int j = 0; j <= stacks; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(stacks);
    const float lat = (v - 0.5f) * kPi;
    for (int i = 0; i <= slices; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(slices);
      const float lon = u * 2 * kPi;
      const glm::vec3 p{std::cos(lat) * std::cos(lon), std::sin(lat),
                        std::cos(lat) * std::sin(lon)};
      mesh.Add({p, p, {u, v}});
    }
  }
  // A row holds slices + 1 vertices: with 40 slices, vertex 41 sits one stack above vertex 0.
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(stacks); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
      const std::uint32_t a = j * row + i;
      mesh.Quad(a, a + row, a + row + 1, a + 1);
    }
  }
  return mesh;
}

MeshData Tube(float r0, float r1, float length, int slices) {
  MeshData mesh;
  // Normals lean towards the narrower end: radii 2 and 1 over length 10 give a slope of 0.1. The
  // length must not be zero.
  const float slope = (r0 - r1) / length;
  for (int i = 0; i <= slices; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(slices) * 2 * kPi;
    const glm::vec3 radial{std::cos(a), std::sin(a), 0};
    const glm::vec3 normal = glm::normalize(radial + glm::vec3(0, 0, slope));
    const float across = static_cast<float>(i) / static_cast<float>(slices);
    mesh.Add({radial * r0, normal, {0, across}});
    mesh.Add({radial * r1 + glm::vec3(0, 0, length), normal, {1, across}});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
    const std::uint32_t a = 2 * i;
    mesh.Quad(a, a + 2, a + 3, a + 1);
  }
  return mesh;
}

}  // namespace engine::render
