#pragma once
// The theme's backdrop: the room every page stands in when no table is drawn behind it.

#include "engine/ui/desktop.h"
#include "engine/ui/draw_list.h"

namespace engine::render {

// A panel over the whole screen filled with the theme's gradient "backdrop", to be drawn before
// everything the pages draw. A theme without that gradient gets the same night blue, so a page
// never stands on black.
ui::DrawItem Backdrop(const ui::Desktop& desktop);

}  // namespace engine::render
