#pragma once
// Builds the frame's draw list from the open pages: the windows bottom first, the dimming under
// the topmost dialog, then the dialogs.

#include "engine/ui/desktop.h"
#include "engine/ui/draw_list.h"

namespace engine::ui {

// What a draw list holds: what can show, so that rows scrolled out of a list cost nothing, or
// every shown control wherever it stands, for the checks that must see every row of a list.
enum class Sight { kInSight, kEveryShown };

// A symbol that the theme does not know is recorded once and left out.
DrawList BuildDrawList(Desktop& desktop, Sight sight = Sight::kInSight);

}  // namespace engine::ui
