#pragma once
// The UI's quads on the CPU, in pixels with y upward, and their grouping into draw calls: quads
// that follow each other with one scissor and one texture (or none needed) share a call.

#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/ui_texture_cache.h"
#include "engine/ui/draw_list.h"

namespace engine::render {

struct UiVertex {
  float x, y;              // pixels
  float local_x, local_y;  // pixels from the panel's centre, or the texture coordinate
  float half_x, half_y;    // the panel's half size, pixels
  float radius, edge, blur, kind;
  float top[4], bottom[4], edge_colour[4];  // premultiplied
};

enum class UiQuadKind { kTexture = 0, kLinear = 1, kRadial = 2, kShadow = 3 };

// A scissor box in pixels from the bottom left.
struct UiScissor {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const UiScissor&, const UiScissor&) = default;
};

struct UiBatch {
  GLuint texture = 0;  // 0 when no quad of it samples one
  UiScissor scissor;
  int first_quad = 0, quads = 0;
};

// Pixels per screen unit, across and up, and for lengths.
struct UiScale {
  double x = 1, y = 1;
  double Length() const { return (x + y) / 2; }
};

class UiQuads {
 public:
  void Clear();
  // The shadow, the lip and the body of a panel; a fill is a panel without corners.
  void AddPanel(const ui::PanelDraw& panel, UiScale scale, const UiScissor& scissor);
  void AddFill(const ui::FillDraw& fill, UiScale scale, const UiScissor& scissor);
  // A picture over a pixel rectangle (left, bottom, width, height), times a premultiplied colour.
  void AddPicture(const UiSlot& slot, float left, float bottom, float width, float height,
                  const platform::Rgba& colour, const UiScissor& scissor);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<UiBatch>& Batches() const { return batches_; }
  int Quads() const { return static_cast<int>(vertices_.size() / 4); }

 private:
  struct Shape {
    float cx, cy, half_x, half_y, grow;  // grow: pixels the quad reaches past the shape
    float radius, edge, blur;
    UiQuadKind kind;
    platform::Rgba top, bottom, edge_colour;  // premultiplied
  };
  void AddShape(const Shape& shape, const UiScissor& scissor);
  void Join(GLuint texture, const UiScissor& scissor);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
};

// Premultiplies a colour, times a tint and an opacity.
platform::Rgba Premultiplied(platform::Rgba colour, platform::Rgba tint, double alpha);

}  // namespace engine::render
