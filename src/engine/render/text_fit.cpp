#include "engine/render/text_fit.h"

#include "engine/render/text_layout.h"

namespace engine::render {

bool TextFitsBox(const ui::TextDraw& text) {
  if (text.box.Empty()) return text.text.empty();
  const GObjectPtr<PangoContext> context = NewTextContext();
  // Glyph metrics are kept off the pixel grid, so one pixel per unit measures every scale.
  return !LayOutText(context.get(), text, 1).overflows;
}

}  // namespace engine::render
