#pragma once
// The aim line, the ghost ball and the guide lines, as flat strips just above the cloth.

#include "engine/render/frame_scene.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

constexpr float kLineLift = 0.08f;  // above the cloth, table units

// A strip of `width` from a to b on the cloth.
void AddStrip(MeshData& mesh, glm::vec2 a, glm::vec2 b, float width);
// A ring of radius r and `width` round a point, `lift` over the cloth; uv.y runs 0 inside to 1
// outside.
void AddRing(MeshData& mesh, glm::vec2 centre, float r, float width, float lift = kLineLift);

// The aim line from the cue ball to where it meets something, with the ghost ball there; the
// headings of both balls after the contact.
MeshData AimLineMesh(const FrameScene& scene, float ball_radius);

}  // namespace engine::render
