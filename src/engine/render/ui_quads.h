#pragma once
// The UI's quads on the CPU, in pixels with y upward, and their grouping into draw calls: quads
// that follow each other with one program, one scissor and one texture (or none needed) share a
// call.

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

// A panel's shape has its corners, edge and coverage worked out per pixel; its plain heart, well
// inside all three, is the fill alone.
enum class UiQuadKind {
  kTexture = 0,
  kLinear = 1,
  kRadial = 2,
  kShadow = 3,
  kPlainLinear = 4,
  kPlainRadial = 5
};

// The program that draws a kind: pictures, panels (linear and radial), shadows or plain hearts.
enum class UiProgram { kPicture = 0, kPanel = 1, kShadow = 2, kPlain = 3 };
inline constexpr int kUiPrograms = 4;
UiProgram ProgramOf(UiQuadKind kind);

// A scissor box in pixels from the bottom left.
struct UiScissor {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const UiScissor&, const UiScissor&) = default;
};

struct UiBatch {
  UiProgram program = UiProgram::kPicture;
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
  // A box (in whole pixels) that an opaque panel drawn later covers: the panels and fills added
  // while it is set leave it out, since nothing of theirs would show there. Empty for none.
  void SetHole(const UiScissor& hole) { hole_ = hole; }
  // The shadow, the lip and the body of a panel; a fill is a panel without corners. With
  // `own_hole` the hole is this panel's own opaque heart: its body is drawn whole. A large body
  // is drawn as its plain heart and the rim around it.
  void AddPanel(const ui::PanelDraw& panel, UiScale scale, const UiScissor& scissor,
                bool own_hole = false);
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
  // The shape's quad, less a hole (empty for none).
  void AddShape(const Shape& shape, const UiScissor& scissor, const UiScissor& hole);
  // The part of the shape's quad from (left, bottom) to (right, top), in pixels.
  void AddShapePart(const Shape& shape, float left, float bottom, float right, float top,
                    const UiScissor& scissor);
  void Join(UiProgram program, GLuint texture, const UiScissor& scissor);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  UiScissor hole_;
};

// The box of whole pixels that a panel covers at full opacity, or an empty box: a panel that is
// turned, translucent in any part, or whose corners leave no heart. Within its scissor.
UiScissor OpaqueHeart(const ui::PanelDraw& panel, UiScale scale, const UiScissor& scissor);

// Premultiplies a colour, times a tint and an opacity.
platform::Rgba Premultiplied(platform::Rgba colour, platform::Rgba tint, double alpha);

}  // namespace engine::render
