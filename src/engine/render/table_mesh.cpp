#include "engine/render/table_mesh.h"

#include <array>
#include <cmath>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kWellSlices = 28;
constexpr float kRoomHalfX = 320, kRoomHalfZ = 420, kRoomTop = 260;

glm::vec3 Flat3(const physics::Vec3& v, float y) {
  return {static_cast<float>(v.x), y, static_cast<float>(v.z)};
}

// Where a jaw's nose first reaches the edge of a hole, as a share of its length: the jaw is drawn
// only that far, so that it leads into the pocket without standing over the hole.
float ShareBeforeHole(const physics::Cushion& jaw, const physics::TableGeometry& table) {
  float share = 1;
  const glm::vec2 a = glm::vec2(Flat3(jaw.a, 0).x, Flat3(jaw.a, 0).z);
  const glm::vec2 b = glm::vec2(Flat3(jaw.b, 0).x, Flat3(jaw.b, 0).z);
  for (const physics::Pocket& pocket : table.pockets) {
    const glm::vec2 c = glm::vec2(Flat3(pocket.hole, 0).x, Flat3(pocket.hole, 0).z);
    const glm::vec2 d = b - a, f = a - c;
    const float r = static_cast<float>(pocket.hole_radius);
    const float qa = glm::dot(d, d), qb = 2 * glm::dot(f, d), qc = glm::dot(f, f) - r * r;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) continue;
    const float s = (-qb - std::sqrt(disc)) / (2 * qa);
    if (s > 0 && s < share) share = s;
  }
  return share;
}

void AddCushion(MeshData& mesh, const physics::Cushion& cushion, float nose_height,
                const physics::TableGeometry& table) {
  const glm::vec3 a = Flat3(cushion.a, 0);
  const glm::vec3 b = cushion.jaw ? a + (Flat3(cushion.b, 0) - a) * ShareBeforeHole(cushion, table)
                                  : Flat3(cushion.b, 0);
  const glm::vec3 back = -Flat3(cushion.normal, 0);
  auto& profile = CushionProfile();
  std::array<glm::vec3, 4> at_a, at_b;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const float y = i == 1 ? nose_height : profile[i].height;
    const glm::vec3 offset = back * profile[i].back + glm::vec3(0, y, 0);
    at_a[i] = a + offset;
    at_b[i] = b + offset;
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    AddFlatQuad(mesh, at_a[i], at_b[i], at_b[i + 1], at_a[i + 1]);
  }
  // End caps, closed down to the cloth behind the cushion.
  const glm::vec3 along = glm::normalize(b - a);
  const glm::vec3 foot_back = back * kCushionDepth;
  for (int end = 0; end < 2; ++end) {
    const auto& ring = end == 0 ? at_a : at_b;
    const glm::vec3 base = (end == 0 ? a : b) + foot_back;
    const glm::vec3 n = end == 0 ? -along : along;
    const std::uint32_t c = mesh.Add({base, n, {0, 0}});
    std::array<std::uint32_t, 4> ids{};
    for (std::size_t i = 0; i < ring.size(); ++i) ids[i] = mesh.Add({ring[i], n, {0, 0}});
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
      if (end == 0) {
        mesh.indices.insert(mesh.indices.end(), {c, ids[i + 1], ids[i]});
      } else {
        mesh.indices.insert(mesh.indices.end(), {c, ids[i], ids[i + 1]});
      }
    }
  }
}

void AddWell(MeshData& mesh, const physics::Pocket& pocket) {
  const glm::vec3 centre = Flat3(pocket.hole, 0);
  const auto r = static_cast<float>(pocket.hole_radius);
  const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int i = 0; i <= kWellSlices; ++i) {
    const float a = static_cast<float>(i) / kWellSlices * 2 * kPi;
    const glm::vec3 radial{std::cos(a), 0, std::sin(a)};
    const glm::vec3 inward = -radial;
    mesh.Add({centre + radial * r + glm::vec3(0, kRailTop, 0), inward, {0, 0}});
    mesh.Add({centre + radial * r * 0.8f + glm::vec3(0, -kPocketDepth, 0), inward, {1, 0}});
  }
  for (std::uint32_t i = 0; i < kWellSlices; ++i) {
    const std::uint32_t v = first + 2 * i;
    mesh.Quad(v, v + 2, v + 3, v + 1);
  }
  const std::uint32_t bottom =
      mesh.Add({centre + glm::vec3(0, -kPocketDepth, 0), {0, 1, 0}, {1, 1}});
  for (std::uint32_t i = 0; i < kWellSlices; ++i) {
    const std::uint32_t v = first + 2 * i + 1;
    mesh.indices.insert(mesh.indices.end(), {bottom, v + 2, v});
  }
}

// A box from `lo` to `hi` with its faces turned out; the bottom is left off.
void AddBox(MeshData& mesh, glm::vec3 lo, glm::vec3 hi) {
  const glm::vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                          {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                          {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  AddFlatQuad(mesh, p[0], p[3], p[2], p[1]);  // -z
  AddFlatQuad(mesh, p[4], p[5], p[6], p[7]);  // +z
  AddFlatQuad(mesh, p[0], p[4], p[7], p[3]);  // -x
  AddFlatQuad(mesh, p[1], p[2], p[6], p[5]);  // +x
  AddFlatQuad(mesh, p[3], p[7], p[6], p[2]);  // top
}

void AddRails(MeshData& mesh, float inner_x, float inner_z) {
  const float ox = inner_x + kRailWidth, oz = inner_z + kRailWidth, y = kRailTop;
  // Two long strips across the corners and two end strips between them, all facing up.
  AddFlatQuad(mesh, {-ox, y, -oz}, {-ox, y, oz}, {-inner_x, y, oz}, {-inner_x, y, -oz});
  AddFlatQuad(mesh, {inner_x, y, -oz}, {inner_x, y, oz}, {ox, y, oz}, {ox, y, -oz});
  AddFlatQuad(mesh, {-inner_x, y, -oz}, {-inner_x, y, -inner_z}, {inner_x, y, -inner_z},
              {inner_x, y, -oz});
  AddFlatQuad(mesh, {-inner_x, y, inner_z}, {-inner_x, y, oz}, {inner_x, y, oz},
              {inner_x, y, inner_z});
  // The apron, straight down from the rail's outer edge.
  const float bottom = kApronBottom;
  AddFlatQuad(mesh, {-ox, bottom, -oz}, {-ox, y, -oz}, {ox, y, -oz}, {ox, bottom, -oz});
  AddFlatQuad(mesh, {-ox, bottom, oz}, {ox, bottom, oz}, {ox, y, oz}, {-ox, y, oz});
  AddFlatQuad(mesh, {-ox, bottom, -oz}, {-ox, bottom, oz}, {-ox, y, oz}, {-ox, y, -oz});
  AddFlatQuad(mesh, {ox, bottom, -oz}, {ox, y, -oz}, {ox, y, oz}, {ox, bottom, oz});
  // A plinth carries the table to the floor.
  AddBox(mesh, {-inner_x * 0.7f, kFloorY, -inner_z * 0.78f},
         {inner_x * 0.7f, kApronBottom, inner_z * 0.78f});
}

void AddRoom(MeshData& mesh) {
  const float x = kRoomHalfX, z = kRoomHalfZ, lo = kFloorY, hi = kRoomTop;
  AddFlatQuad(mesh, {-x, lo, -z}, {-x, lo, z}, {x, lo, z}, {x, lo, -z});
  // Walls face inward.
  AddFlatQuad(mesh, {-x, lo, -z}, {x, lo, -z}, {x, hi, -z}, {-x, hi, -z});
  AddFlatQuad(mesh, {-x, lo, z}, {-x, hi, z}, {x, hi, z}, {x, lo, z});
  AddFlatQuad(mesh, {-x, lo, -z}, {-x, hi, -z}, {-x, hi, z}, {-x, lo, z});
  AddFlatQuad(mesh, {x, lo, -z}, {x, lo, z}, {x, hi, z}, {x, hi, -z});
}

}  // namespace

const std::array<ProfilePoint, 4>& CushionProfile() {
  // The nose's height is the physics' own and replaces entry 1's.
  static const std::array<ProfilePoint, 4> profile{
      {{kCushionFoot, 0}, {0, 3.2f}, {0.9f, kCushionTop}, {kCushionDepth, kCushionTop}}};
  return profile;
}

TableMesh BuildTableMesh(const physics::TableGeometry& table) {
  TableMesh mesh;
  const auto w = static_cast<float>(table.half_width) + kCushionDepth;
  const auto l = static_cast<float>(table.half_length) + kCushionDepth;
  AddFlatQuad(mesh.cloth, {-w, 0, -l}, {-w, 0, l}, {w, 0, l}, {w, 0, -l});
  const auto nose = static_cast<float>(table.nose_height);
  for (const physics::Cushion& cushion : table.cushions)
    AddCushion(mesh.cushions, cushion, nose, table);
  for (const physics::Pocket& pocket : table.pockets) AddWell(mesh.pockets, pocket);
  AddRails(mesh.wood, w, l);
  AddRoom(mesh.room);
  return mesh;
}

}  // namespace engine::render
