#pragma once
// Triangles on the CPU side, as the table, balls and cue are built before they go to GL.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

struct Vertex {
  glm::vec3 position;  // table units
  glm::vec3 normal;
  glm::vec2 uv;  // meaning set by the material: along and across a piece
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(const Vertex& vertex);
  // Two triangles over four corners in counter-clockwise order seen from the front.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  void Append(const MeshData& other);
};

// A flat quad facing `normal`, corners counter-clockwise from the front.
void AddFlatQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);

// A sphere of radius 1 at the origin; uv are longitude and latitude over 0..1.
MeshData Sphere(int slices, int stacks);

// An open tube along z from 0 to `length`, radius r0 at 0 and r1 at the far end; u runs along it.
MeshData Tube(float r0, float r1, float length, int slices);

}  // namespace engine::render
