#pragma once
// Whether a text item is shown whole in its box, measured as the UI renderer lays it out; no GL.

#include "engine/ui/draw_list.h"

namespace engine::render {

// False when the text would be shortened or run past its box.
bool TextFitsBox(const ui::TextDraw& text);

}  // namespace engine::render
