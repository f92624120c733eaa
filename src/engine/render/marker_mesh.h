#pragma once
// The marks the match puts on the table: the ring round the cue ball in hand, the soft rings under
// the highlighted group, the pocket call and a lesson's target area. Each is a soft ring drawn
// with the glow material in its own colour.

#include <vector>

#include "engine/physics/table_geometry.h"
#include "engine/render/frame_scene.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

struct MarkerDraw {
  MeshData mesh;
  glm::vec4 colour;  // sRGB with alpha, as the framebuffer takes it
};

// The balls of CueView::highlight_side: 3 the solids, 2 the stripes, 4 the 8; false for others.
bool InHighlightedGroup(int side, int ball);

std::vector<MarkerDraw> MarkerMeshes(const FrameScene& scene, const physics::TableGeometry& table);

}  // namespace engine::render
