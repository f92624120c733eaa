#pragma once
// Builds the frame's draw list from the open pages: the windows bottom first, the dimming under
// the topmost dialog, then the dialogs.

#include "engine/ui/desktop.h"
#include "engine/ui/draw_list.h"

namespace engine::ui {

// A symbol that the theme does not know is recorded once and left out.
DrawList BuildDrawList(Desktop& desktop);

}  // namespace engine::ui
