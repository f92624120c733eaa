#pragma once
// The balls' soft shadows as small quads on the cloth, one per ball that rests on it, drawn with
// the shadow material and multiplied into the lit cloth.

#include "engine/render/frame_scene.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

constexpr float kShadowLift = 0.03f;  // above the cloth, below the lines; table units

// uv: the offset from the ball's contact point; normal.xz: where the lamp throws the penumbra
// from that point. Both in ball radii.
MeshData ShadowMesh(const FrameScene& scene, float ball_radius, glm::vec3 lamp);

}  // namespace engine::render
