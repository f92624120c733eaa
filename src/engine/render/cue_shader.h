#pragma once
// The cue's program: the parts of its look shaded along the turned solid, under the room's lamp.

#include <string>

#include "engine/render/shader.h"
#include "engine/table/cue_look.h"

namespace engine::render {

// The fragment source, with the parts where the cue's layout puts them; it goes with kSceneVertex.
std::string CueFragment();

// Sets the look on the cue's program, which is in use.
void SetCueLook(Shader& shader, const table::CueLook& look);

}  // namespace engine::render
