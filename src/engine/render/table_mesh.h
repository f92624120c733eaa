#pragma once
// The table as triangles, built from the physics' own geometry so that what is drawn is what the
// balls meet: cushion noses along the physics' cushion lines at nose height, jaws along its jaw
// segments, pocket wells around its holes. One mesh per material.

#include <array>

#include "engine/camera/table_sizes.h"
#include "engine/physics/table_geometry.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

// Sizes of what the physics does not know, in table units, beside those in table_sizes.h.
constexpr float kCushionFoot = 1.3f;  // how far behind the nose the cushion meets the cloth
constexpr float kRailLip = 0.6f;      // how far the rail's inner edge shows under the cushion tops
constexpr float kApronBottom = -16.0f;
constexpr float kFloorY = -68.0f;  // 78 cm below the cloth
constexpr float kPocketDepth = 14.0f;
constexpr float kJawDrop = 4.0f;       // how far a jaw's cut face runs on down the hole
constexpr float kLampBar = 74.0f;      // the bar the shades hang from, 85 cm over the cloth
constexpr float kLampSpacing = 58.0f;  // between the shades along the table
constexpr float kShadeRim = 63.0f;     // the shades' open lower edge

// A surface in two parts: the squares round the holes, which the shader cuts and rings, and
// the rest, which needs neither.
struct SplitMesh {
  MeshData open, by_hole;
};

struct TableMesh {
  SplitMesh cloth;    // the bed
  MeshData cushions;  // rail noses and jaws; uv is (-1, -1) on the faces cut at the holes
  SplitMesh wood;     // rail tops, and in the open part the apron and the plinth
  MeshData pockets;   // the wells, open at the top
  MeshData floor, walls;
  MeshData lamp;  // the shades over the table, their bar and rods; uv.x 0 at a shade's top to 1 at
                  // its rim
};

TableMesh BuildTableMesh(const physics::TableGeometry& table);

// The cross-section of a cushion: (distance behind the nose, height), from the cloth up over the
// nose to the back of the top.
struct ProfilePoint {
  float back, height;
};
const std::array<ProfilePoint, 4>& CushionProfile();

}  // namespace engine::render
