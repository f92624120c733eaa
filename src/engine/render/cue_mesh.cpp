/*
 * Turns the cue's profile into a mesh by sweeping each station's radius round the z axis. Each
 * station adds one ring of vertices, and quads join it to the ring before. A separate fan then
 * closes the butt.
 */
#include "engine/render/cue_mesh.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/table/cue_look.h"

namespace engine::render {

MeshData CueMesh(float length, int slices) {
  MeshData mesh;
  // One vertex more than the slices: the first and last share a place but carry v 0 and 1, so the
  // pattern does not run backwards across the seam.
  const auto ring = static_cast<std::uint32_t>(slices + 1);
  std::uint32_t rows = 0;
  const table::CueStation* previous = nullptr;
  for (const table::CueStation& station : table::kCueProfile) {
    // Each station's normal leans by the slope of the stretch after it, or before it at the end.
    const table::CueStation* next = &station + 1;
    const bool last = next == std::end(table::kCueProfile);
    const table::CueStation& a = last ? *previous : station;
    const table::CueStation& b = last ? station : *next;
    // A cue that widens toward the butt gives a negative slope, tilting the normal toward the tip.
    // Neighbouring stations need different `at` values, or this divides by zero.
    const float slope = (a.radius - b.radius) / ((b.at - a.at) * length);
    for (int i = 0; i <= slices; ++i) {
      const float around = static_cast<float>(i) / static_cast<float>(slices);
      const float angle = around * 2 * std::numbers::pi_v<float>;
      const glm::vec3 radial{std::cos(angle), std::sin(angle), 0};
      mesh.Add({radial * station.radius + glm::vec3(0, 0, station.at * length),
                glm::normalize(radial + glm::vec3(0, 0, slope)),
                {station.at, around}});
    }
    if (rows > 0) {
      // With 8 slices a ring is 9 vertices, so the second station's first quad is 0, 9, 10, 1.
      const std::uint32_t from = (rows - 1) * ring;
      for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
        mesh.Quad(from + i, from + i + ring, from + i + ring + 1, from + i + 1);
      }
    }
    ++rows;
    previous = &station;
  }
  // The bumper's flat end.
  const table::CueStation& end = *previous;
  // The end has its own vertices because its normals point along +z, while the side's point
  // outward; sharing them would round off the rim.
  const std::uint32_t centre = mesh.Add({{0, 0, end.at * length}, {0, 0, 1}, {1, 0}});
  const std::uint32_t first = mesh.Add({{end.radius, 0, end.at * length}, {0, 0, 1}, {1, 0}});
  for (int i = 1; i <= slices; ++i) {
    const float angle =
        static_cast<float>(i) / static_cast<float>(slices) * 2 * std::numbers::pi_v<float>;
    mesh.Add({{end.radius * std::cos(angle), end.radius * std::sin(angle), end.at * length},
              {0, 0, 1},
              {1, 0}});
    const auto k = static_cast<std::uint32_t>(i);
    mesh.indices.insert(mesh.indices.end(), {centre, first + k - 1, first + k});
  }
  return mesh;
}

}  // namespace engine::render
