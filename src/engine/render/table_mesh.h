#pragma once
// The table as triangles, built from the physics' own geometry so that what is drawn is what the
// balls meet: cushion noses along the physics' cushion lines at nose height, jaws along its jaw
// segments, pocket wells around its holes. One mesh per material.

#include <array>

#include "engine/physics/table_geometry.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

// Sizes of what the physics does not know, in table units.
constexpr float kCushionDepth = 4.6f;  // from the nose back to the wooden rail
constexpr float kCushionTop = 3.9f;
constexpr float kCushionFoot = 1.3f;  // how far behind the nose the cushion meets the cloth
constexpr float kRailWidth = 10.0f;   // the wooden rail top, outside the cushions
constexpr float kRailTop = 4.1f;
constexpr float kApronBottom = -16.0f;
constexpr float kFloorY = -68.0f;  // 78 cm below the cloth
constexpr float kPocketDepth = 14.0f;
constexpr float kLampBar = 74.0f;      // the bar the shades hang from, 85 cm over the cloth
constexpr float kLampSpacing = 58.0f;  // between the shades along the table

struct TableMesh {
  MeshData cloth;     // the bed, holes left to the shader
  MeshData cushions;  // rail noses and jaws
  MeshData wood;      // rail tops, apron and the plinth, holes left to the shader
  MeshData pockets;   // the wells, open at the top
  MeshData room;      // floor and walls
  MeshData lamp;      // the shades over the table; uv.x 0 at the top to 1 at the rim
};

TableMesh BuildTableMesh(const physics::TableGeometry& table);

// The cross-section of a cushion: (distance behind the nose, height), from the cloth up over the
// nose to the back of the top.
struct ProfilePoint {
  float back, height;
};
const std::array<ProfilePoint, 4>& CushionProfile();

}  // namespace engine::render
