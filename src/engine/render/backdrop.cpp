/*
 * Builds one panel covering the whole screen, filled with the theme's gradient or, when the lookup
 * finds none, a built-in one.
 */
#include "engine/render/backdrop.h"

namespace engine::render {

ui::DrawItem Backdrop(const ui::Desktop& desktop) {
  const platform::Vec2 screen = desktop.ScreenSize();
  // The rectangle is its centre followed by its full size.
  const ui::ScreenRect all{{screen.x / 2, screen.y / 2}, screen};
  ui::Skin skin;
  if (const auto it = desktop.Look().gradients.find("backdrop");
      it != desktop.Look().gradients.end()) {
    skin.fill = it->second;
  } else {
    skin.fill = {{0.133, 0.251, 0.353, 1}, {0.027, 0.051, 0.086, 1}, true};
  }
  return {ui::PanelDraw{all, 0, skin, {1, 1, 1, 1}, 1}, all};
}

}  // namespace engine::render
