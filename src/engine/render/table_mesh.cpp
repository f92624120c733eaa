#include "engine/render/table_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

// Closes a cushion's free end, which stands at a hole: from a point behind it, below the cloth,
// over its profile and down the hole's side, so that the cushion's face runs on into the well.
void AddCap(MeshData& mesh, const std::array<glm::vec3, 4>& ring, glm::vec3 base, glm::vec3 out,
            bool at_b) {
  const glm::vec3 drop{0, -kJawDrop, 0};
  const std::array<glm::vec3, 5> edge{ring[0] + drop, ring[0], ring[1], ring[2], ring[3]};
  const glm::vec3 centre = base + drop;
  // The cap's own normal: slanted with the cut, facing out of the cushion.
  glm::vec3 n = glm::cross(ring[3] - ring[0], centre - ring[0]);
  if (glm::dot(n, out) < 0) n = -n;
  n = glm::length(n) > 1e-6f ? glm::normalize(n) : out;
  const glm::vec2 cut{-1, -1};
  const std::uint32_t c = mesh.Add({centre, n, cut});
  std::array<std::uint32_t, 5> ids{};
  for (std::size_t i = 0; i < edge.size(); ++i) ids[i] = mesh.Add({edge[i], n, cut});
  for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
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
    mesh.Quad(v, v + 1, v + 3, v + 2);  // facing in, as the eye sees it through the hole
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

// A square round each hole that holds all of it and its leather: only there does a surface need
// to be cut or ringed.
struct Square {
  glm::vec2 lo, hi;
};
constexpr float kRoundHole = 2.0f;  // the leather and its bead, and a margin

std::vector<Square> PocketSquares(const physics::TableGeometry& table) {
  std::vector<Square> squares;
  for (const physics::Pocket& pocket : table.pockets) {
    const glm::vec2 c{static_cast<float>(pocket.hole.x), static_cast<float>(pocket.hole.z)};
    const float half = static_cast<float>(pocket.hole_radius) + kRoundHole;
    squares.push_back({c - half, c + half});
  }
  return squares;
}

// A level rectangle facing up, from lo to hi in (x, z) at height y, cut along the edges of the
// squares that cross it: each piece goes to `by_hole` when it lies in a square, else to `open`.
void AddLevel(SplitMesh& mesh, glm::vec2 lo, glm::vec2 hi, float y,
              const std::vector<Square>& squares) {
  std::vector<float> xs{lo.x, hi.x}, zs{lo.y, hi.y};
  for (const Square& q : squares) {
    for (const float x : {q.lo.x, q.hi.x}) {
      if (x > lo.x && x < hi.x) xs.push_back(x);
    }
    for (const float z : {q.lo.y, q.hi.y}) {
      if (z > lo.y && z < hi.y) zs.push_back(z);
    }
  }
  std::sort(xs.begin(), xs.end());
  std::sort(zs.begin(), zs.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
      const glm::vec2 a{xs[i], zs[j]}, b{xs[i + 1], zs[j + 1]};
      if (b.x - a.x < 1e-4f || b.y - a.y < 1e-4f) continue;
      const glm::vec2 middle = (a + b) * 0.5f;
      bool held = false;
      for (const Square& q : squares) {
        held = held ||
               (middle.x > q.lo.x && middle.x < q.hi.x && middle.y > q.lo.y && middle.y < q.hi.y);
      }
      AddFlatQuad(held ? mesh.by_hole : mesh.open, {a.x, y, a.y}, {a.x, y, b.y}, {b.x, y, b.y},
                  {b.x, y, a.y});
    }
  }
}

// The rail's inner edge, a little way down behind the cushions' tops, facing the table: the
// seam where a cushion meets the rail shows wood, not what lies under them. Pieces that cross a
// hole's square go with the part that the shader cuts.
void AddRailLip(SplitMesh& wood, float inner_x, float inner_z, const std::vector<Square>& squares) {
  const float lo = kCushionTop - kRailLip, hi = kRailTop;
  const auto add = [&](glm::vec2 a, glm::vec2 b) {
    const glm::vec2 middle = (a + b) * 0.5f;
    bool held = false;
    for (const Square& q : squares) {
      held = held ||
             (middle.x >= q.lo.x && middle.x <= q.hi.x && middle.y >= q.lo.y && middle.y <= q.hi.y);
    }
    AddFlatQuad(held ? wood.by_hole : wood.open, {a.x, lo, a.y}, {b.x, lo, b.y}, {b.x, hi, b.y},
                {a.x, hi, a.y});
  };
  // Each edge from one corner to the next, counter-clockwise seen from above so that the faces
  // turn in; cut where a square's side crosses it.
  const std::array<glm::vec2, 4> corners{
      {{-inner_x, -inner_z}, {-inner_x, inner_z}, {inner_x, inner_z}, {inner_x, -inner_z}}};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const int axis = std::fabs(a.x - b.x) < 1e-4f ? 1 : 0;  // the coordinate that runs
    std::vector<float> cuts{a[axis], b[axis]};
    for (const Square& q : squares) {
      for (const float c : {q.lo[axis], q.hi[axis]}) {
        if (c > std::fmin(a[axis], b[axis]) && c < std::fmax(a[axis], b[axis])) cuts.push_back(c);
      }
    }
    std::sort(cuts.begin(), cuts.end());
    if (a[axis] > b[axis]) std::reverse(cuts.begin(), cuts.end());
    for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
      glm::vec2 from = a, to = a;
      from[axis] = cuts[j];
      to[axis] = cuts[j + 1];
      add(from, to);
    }
  }
}

void AddRails(SplitMesh& wood, float inner_x, float inner_z, const std::vector<Square>& squares) {
  AddRailLip(wood, inner_x, inner_z, squares);
  const float ox = inner_x + kRailWidth, oz = inner_z + kRailWidth, y = kRailTop;
  // Two long strips across the corners and two end strips between them, all facing up.
  AddLevel(wood, {-ox, -oz}, {-inner_x, oz}, y, squares);
  AddLevel(wood, {inner_x, -oz}, {ox, oz}, y, squares);
  AddLevel(wood, {-inner_x, -oz}, {inner_x, -inner_z}, y, squares);
  AddLevel(wood, {-inner_x, inner_z}, {inner_x, oz}, y, squares);
  // The apron, straight down from the rail's outer edge.
  MeshData& mesh = wood.open;
  const float bottom = kApronBottom;
  AddFlatQuad(mesh, {-ox, bottom, -oz}, {-ox, y, -oz}, {ox, y, -oz}, {ox, bottom, -oz});
  AddFlatQuad(mesh, {-ox, bottom, oz}, {ox, bottom, oz}, {ox, y, oz}, {-ox, y, oz});
  AddFlatQuad(mesh, {-ox, bottom, -oz}, {-ox, bottom, oz}, {-ox, y, oz}, {-ox, y, -oz});
  AddFlatQuad(mesh, {ox, bottom, -oz}, {ox, y, -oz}, {ox, y, oz}, {ox, bottom, oz});
  // A plinth carries the table to the floor.
  AddBox(mesh, {-inner_x * 0.7f, kFloorY, -inner_z * 0.78f},
         {inner_x * 0.7f, kApronBottom, inner_z * 0.78f});
}

void AddRoom(MeshData& floor, MeshData& walls) {
  const float x = kRoomHalfX, z = kRoomHalfZ, lo = kFloorY, hi = kRoomTop;
  AddFlatQuad(floor, {-x, lo, -z}, {-x, lo, z}, {x, lo, z}, {x, lo, -z});
  // Walls face inward.
  AddFlatQuad(walls, {-x, lo, -z}, {x, lo, -z}, {x, hi, -z}, {-x, hi, -z});
  AddFlatQuad(walls, {-x, lo, z}, {-x, hi, z}, {x, hi, z}, {x, lo, z});
  AddFlatQuad(walls, {-x, lo, -z}, {-x, hi, -z}, {-x, hi, z}, {-x, lo, z});
  AddFlatQuad(walls, {x, lo, -z}, {x, lo, z}, {x, hi, z}, {x, hi, -z});
}

// Three cone shades on a bar over the table's long axis, open below; the inside is the lit side.
void AddLamp(MeshData& mesh) {
  constexpr float kShadeTall = kLampBar - kShadeRim, kShadeTopRadius = 3.5f,
                  kShadeBottomRadius = 12;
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
  // Two rods carry the bar from the ceiling.
  for (const float z : {-kLampSpacing - 4, kLampSpacing + 4}) {
    AddBox(mesh, {-0.3f, kLampBar + 2.4f, z - 0.3f}, {0.3f, kRoomTop, z + 0.3f});
  }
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
  const std::vector<Square> squares = PocketSquares(table);
  AddLevel(mesh.cloth, {-w, -l}, {w, l}, 0, squares);
  const auto nose = static_cast<float>(table.nose_height);
  for (const physics::Cushion& cushion : table.cushions)
    AddCushion(mesh.cushions, cushion, nose, table);
  for (const physics::Pocket& pocket : table.pockets) AddWell(mesh.pockets, pocket);
  AddRails(mesh.wood, w, l, squares);
  AddRoom(mesh.floor, mesh.walls);
  AddLamp(mesh.lamp);
  return mesh;
}

}  // namespace engine::render
