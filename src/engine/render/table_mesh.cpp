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

// Where a line from a to b first reaches the edge of a hole, as a share of its length (1 when it
// never does): a jaw is drawn only that far, so that it leads into the pocket without standing
// over the hole.
float ShareBeforeHole(glm::vec2 a, glm::vec2 b, const physics::TableGeometry& table) {
  float share = 1;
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

// A point moved along a jaw until it meets the hole, so that the jaw's end follows the pocket's
// round edge; a line that passes the hole stops where the nose does.
glm::vec3 CutAtHole(glm::vec3 from, glm::vec3 along, float nose_share,
                    const physics::TableGeometry& table) {
  const glm::vec2 a{from.x, from.z}, b{from.x + along.x, from.z + along.z};
  const float share = ShareBeforeHole(a, b, table);
  return from + along * (share < 1 ? share : nose_share);
}

// Where two cushions meet, the point of a profile line that both share: their lines, each moved
// `back` behind its own nose, crossed. Mitred so, the joint closes with no cap standing out.
glm::vec3 Mitre(glm::vec3 joint, const physics::Cushion& mine, const physics::Cushion& other,
                float back) {
  const glm::vec3 d1 = glm::normalize(Flat3(mine.b, 0) - Flat3(mine.a, 0));
  const glm::vec3 d2 = glm::normalize(Flat3(other.b, 0) - Flat3(other.a, 0));
  const glm::vec3 p1 = joint - Flat3(mine.normal, 0) * back;
  const glm::vec3 p2 = joint - Flat3(other.normal, 0) * back;
  const float cross = d1.x * d2.z - d1.z * d2.x;
  if (std::fabs(cross) < 1e-4f) return p1;
  const glm::vec3 f = p2 - p1;
  const float t = (f.x * d2.z - f.z * d2.x) / cross;
  return p1 + d1 * t;
}

// The cushion that meets `cushion` at one of its ends (b when `at_b`), by either of its own.
const physics::Cushion* Joined(const physics::Cushion& cushion, bool at_b,
                               const physics::TableGeometry& table) {
  const glm::vec3 end = Flat3(at_b ? cushion.b : cushion.a, 0);
  for (const physics::Cushion& other : table.cushions) {
    if (&other == &cushion) continue;
    if (glm::distance(Flat3(other.a, 0), end) < 1e-3f ||
        glm::distance(Flat3(other.b, 0), end) < 1e-3f) {
      return &other;
    }
  }
  return nullptr;
}

void AddCap(MeshData& mesh, const std::array<glm::vec3, 4>& ring, glm::vec3 base, glm::vec3 out,
            bool at_b) {
  // The cap's own normal: slanted with the cut, facing out of the cushion.
  glm::vec3 n = glm::cross(ring[3] - ring[0], base - ring[0]);
  if (glm::dot(n, out) < 0) n = -n;
  n = glm::length(n) > 1e-6f ? glm::normalize(n) : out;
  const std::uint32_t c = mesh.Add({base, n, {0, 0}});
  std::array<std::uint32_t, 4> ids{};
  for (std::size_t i = 0; i < ring.size(); ++i) ids[i] = mesh.Add({ring[i], n, {0, 0}});
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    if (at_b) {
      mesh.indices.insert(mesh.indices.end(), {c, ids[i], ids[i + 1]});
    } else {
      mesh.indices.insert(mesh.indices.end(), {c, ids[i + 1], ids[i]});
    }
  }
}

void AddCushion(MeshData& mesh, const physics::Cushion& cushion, float nose_height,
                const physics::TableGeometry& table) {
  const glm::vec3 a = Flat3(cushion.a, 0);
  const glm::vec3 full = Flat3(cushion.b, 0) - a;
  const glm::vec3 back = -Flat3(cushion.normal, 0);
  const physics::Cushion* before = Joined(cushion, false, table);
  const physics::Cushion* after = Joined(cushion, true, table);
  auto& profile = CushionProfile();
  const float nose_share = ShareBeforeHole({a.x, a.z}, {a.x + full.x, a.z + full.z}, table);
  std::array<glm::vec3, 4> at_a, at_b;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const float y = i == 1 ? nose_height : profile[i].height;
    const glm::vec3 lift{0, y, 0};
    const glm::vec3 offset = back * profile[i].back;
    at_a[i] = (before ? Mitre(a, cushion, *before, profile[i].back) : a + offset) + lift;
    if (after) {
      at_b[i] = Mitre(a + full, cushion, *after, profile[i].back) + lift;
    } else if (cushion.jaw) {
      // Each line of the profile is cut where it meets the hole, so the end slants to the rim.
      at_b[i] = CutAtHole(a + offset, full, nose_share, table) + lift;
    } else {
      at_b[i] = a + full + offset + lift;
    }
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    AddFlatQuad(mesh, at_a[i], at_b[i], at_b[i + 1], at_a[i + 1]);
  }
  // Free ends are closed down to the cloth behind the cushion.
  const glm::vec3 along = glm::normalize(full);
  const glm::vec3 foot_back = back * kCushionDepth;
  if (!before) AddCap(mesh, at_a, a + foot_back, -along, false);
  if (!after) {
    const glm::vec3 base =
        cushion.jaw ? CutAtHole(a + foot_back, full, nose_share, table) : a + full + foot_back;
    AddCap(mesh, at_b, base, along, true);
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

// Three cone shades on a bar over the table's long axis, open below; the inside is the lit side.
void AddLamp(MeshData& mesh) {
  constexpr float kShadeTall = 11, kShadeTopRadius = 3.5f, kShadeBottomRadius = 12;
  for (const float z : {-kLampSpacing, 0.0f, kLampSpacing}) {
    MeshData cone = Tube(kShadeTopRadius, kShadeBottomRadius, kShadeTall, 24);
    // The tube runs along +z; turn it to hang down from the bar, (x, y, z) to (x, -z, y).
    for (Vertex& v : cone.vertices) {
      v.position = {v.position.x, kLampBar - v.position.z, v.position.y + z};
      v.normal = {v.normal.x, -v.normal.z, v.normal.y};
    }
    mesh.Append(cone);
  }
  AddBox(mesh, {-1.2f, kLampBar, -kLampSpacing - 8}, {1.2f, kLampBar + 2.4f, kLampSpacing + 8});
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
  AddLamp(mesh.lamp);
  return mesh;
}

}  // namespace engine::render
