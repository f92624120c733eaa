#pragma once
// Lays a text item out with Pango exactly as the UI renderer draws it and as the audit measures it:
// the fonts with their fallbacks, plain text made harmless, markup read or shown as it stands,
// wrapped or shortened to the box.

#include <pango/pango.h>

#include <memory>

#include "engine/ui/draw_list.h"

namespace engine::render {

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// A context whose glyph metrics do not depend on the pixel grid, so a text measures the same at
// every scale.
GObjectPtr<PangoContext> NewTextContext();

struct LaidOutText {
  GObjectPtr<PangoLayout> layout;
  PangoRectangle ink{}, logical{};  // pixels, from the layout's origin
  // Shortened for length or to its box, or running past the box.
  bool overflows = false;
};

// `scale`: pixels per screen unit.
LaidOutText LayOutText(PangoContext* context, const ui::TextDraw& text, double scale);

}  // namespace engine::render
