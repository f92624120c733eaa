#include "engine/render/table_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

const physics::TableGeometry& Table() {
  return physics::StandardTable();
}

bool HasVertexAt(const MeshData& mesh, glm::vec3 at, float tolerance = 1e-4f) {
  for (const Vertex& v : mesh.vertices) {
    if (glm::distance(v.position, at) < tolerance) return true;
  }
  return false;
}

float FlatDistance(glm::vec3 p, const physics::Vec3& q) {
  return std::hypot(p.x - static_cast<float>(q.x), p.z - static_cast<float>(q.z));
}

TEST(RenderTableMesh, CushionNosesRunAlongThePhysicsLinesAtNoseHeight) {
  const TableMesh mesh = BuildTableMesh(Table());
  const auto nose = static_cast<float>(Table().nose_height);
  for (const physics::Cushion& cushion : Table().cushions) {
    const glm::vec3 a{static_cast<float>(cushion.a.x), nose, static_cast<float>(cushion.a.z)};
    EXPECT_TRUE(HasVertexAt(mesh.cushions, a))
        << "rail " << cushion.rail << " at " << a.x << "," << a.z;
    if (cushion.jaw) continue;
    const glm::vec3 b{static_cast<float>(cushion.b.x), nose, static_cast<float>(cushion.b.z)};
    EXPECT_TRUE(HasVertexAt(mesh.cushions, b)) << "rail " << cushion.rail;
  }
  // Nothing of a cushion reaches further onto the cloth than its nose.
  for (const Vertex& v : mesh.cushions.vertices) {
    const bool inside = std::fabs(v.position.x) < Table().half_width - 1e-3 &&
                        std::fabs(v.position.z) < Table().half_length - 1e-3;
    EXPECT_FALSE(inside) << v.position.x << "," << v.position.z;
  }
}

TEST(RenderTableMesh, JawsStopAtTheHolesAndWellsRingThem) {
  const TableMesh mesh = BuildTableMesh(Table());
  // No part of a jaw, nose, top or foot, stands over a hole.
  for (const Vertex& v : mesh.cushions.vertices) {
    for (const physics::Pocket& pocket : Table().pockets) {
      EXPECT_GE(FlatDistance(v.position, pocket.hole), pocket.hole_radius - 1e-3)
          << "a cushion over pocket " << pocket.number << " at height " << v.position.y;
    }
  }
  for (const physics::Pocket& pocket : Table().pockets) {
    int rim = 0;
    for (const Vertex& v : mesh.pockets.vertices) {
      if (std::fabs(v.position.y - kRailTop) < 1e-4f &&
          std::fabs(FlatDistance(v.position, pocket.hole) - pocket.hole_radius) < 1e-3) {
        ++rim;
      }
    }
    EXPECT_GT(rim, 16) << "pocket " << pocket.number;
  }
}

TEST(RenderTableMesh, JoinedCushionsShareTheirBackEdgeAndTheLampHangsOverTheCloth) {
  const TableMesh mesh = BuildTableMesh(Table());
  // Where a rail's cushion turns into its jaw the two are mitred: the back of the top, a
  // cushion's depth behind both noses, is one point that both meshes hold.
  for (const physics::Cushion& jaw : Table().cushions) {
    if (!jaw.jaw) continue;
    int held = 0;
    for (const Vertex& v : mesh.cushions.vertices) {
      if (std::fabs(v.position.y - kCushionTop) > 1e-4f) continue;
      // Behind the jaw's start by the depth, measured along its own normal.
      const float behind =
          -(static_cast<float>(jaw.normal.x) * (v.position.x - static_cast<float>(jaw.a.x)) +
            static_cast<float>(jaw.normal.z) * (v.position.z - static_cast<float>(jaw.a.z)));
      if (std::fabs(behind - kCushionDepth) < 1e-3f &&
          FlatDistance(v.position, jaw.a) < 3 * kCushionDepth) {
        ++held;
      }
    }
    EXPECT_GE(held, 2) << "jaw of rail " << jaw.rail << " at " << jaw.a.x << "," << jaw.a.z;
  }
  ASSERT_FALSE(mesh.lamp.vertices.empty());
  for (const Vertex& v : mesh.lamp.vertices) {
    EXPECT_GT(v.position.y, kRailTop + 40) << "the shades hang well over the rails";
    EXPECT_LT(std::fabs(v.position.z), Table().half_length);
  }
}

}  // namespace
}  // namespace engine::render
