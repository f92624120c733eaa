#pragma once
// The cue's solid: a turned profile along +z from the tip at 0 to the butt at `length`, closed at
// the butt. u is the fraction of the length from the tip, which the cue's program reads the
// look's parts by; v runs round it from 0 to 1.

#include "engine/render/mesh_data.h"

namespace engine::render {

MeshData CueMesh(float length, int slices);

}  // namespace engine::render
