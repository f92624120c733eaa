/*
 * Turns panels, fills and pictures into lists of vertices and batches, four vertices to a quad.
 * Panels and fills become a Shape, which AddShape cuts into bands around a hole and AddShapePart
 * writes out; pictures write their quad directly. Both paths call Join first, which extends the
 * last batch or opens a new one, so quads stay in the order they were added and later ones paint
 * over earlier ones. OpaqueHeart finds the box that a solid panel hides, in the form SetHole
 * takes, so that what lies beneath can leave it out.
 */
#include "engine/render/ui_quads.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {
namespace {

// The soft shadow: how dark at its heart, and how far it falls below the panel per unit of reach.
constexpr double kShadowStrength = 0.55;
constexpr double kShadowDrop = 0.35;
// Room past a shape for its antialiased edge, pixels.
constexpr float kEdgeRoom = 1;
// Pixels of a body's heart below which it is drawn in one piece.
constexpr double kLeastHeart = 64 * 64;

void Put(float* out, const platform::Rgba& c) {
  out[0] = static_cast<float>(c.r);
  out[1] = static_cast<float>(c.g);
  out[2] = static_cast<float>(c.b);
  out[3] = static_cast<float>(c.a);
}

// How much of its width a quad turned by `degrees` about the height axis still shows.
double Foreshortening(double degrees) {
  // The absolute value keeps the width positive past a quarter turn: 60 and 120 degrees both give
  // 0.5.
  return std::abs(std::cos(degrees * std::numbers::pi / 180));
}

}  // namespace

UiProgram ProgramOf(UiQuadKind kind) {
  switch (kind) {
    case UiQuadKind::kTexture:
      return UiProgram::kPicture;
    case UiQuadKind::kLinear:
    case UiQuadKind::kRadial:
      return UiProgram::kPanel;
    case UiQuadKind::kShadow:
      return UiProgram::kShadow;
    case UiQuadKind::kPlainLinear:
    case UiQuadKind::kPlainRadial:
      return UiProgram::kPlain;
  }
  return UiProgram::kPanel;
}

// The tint's and the panel's opacity go into the colour channels as well as alpha: opaque white
// with a tint alpha of 0.5 and an opacity of 0.5 gives 0.25 in all four.
platform::Rgba Premultiplied(platform::Rgba colour, platform::Rgba tint, double alpha) {
  const double a = std::clamp(colour.a * tint.a * alpha, 0.0, 1.0);
  return {colour.r * tint.r * a, colour.g * tint.g * a, colour.b * tint.b * a, a};
}

// The hole stays as it was set; SetHole with an empty box ends it.
void UiQuads::Clear() {
  vertices_.clear();
  batches_.clear();
}

// Must run before the quad's vertices are pushed, because Quads() then gives the index of the quad
// about to be added. It looks at the last batch alone: joining an earlier one would draw the quad
// beneath things added since. A batch that has no texture yet takes the first one that joins it.
void UiQuads::Join(UiProgram program, GLuint texture, const UiScissor& scissor) {
  if (!batches_.empty()) {
    UiBatch& last = batches_.back();
    const bool same_texture = texture == 0 || last.texture == 0 || last.texture == texture;
    if (last.program == program && last.scissor == scissor && same_texture) {
      if (texture != 0) last.texture = texture;
      ++last.quads;
      return;
    }
  }
  batches_.push_back({program, texture, scissor, Quads(), 1});
}

void UiQuads::AddShape(const Shape& s, const UiScissor& scissor, const UiScissor& hole) {
  const float left = s.cx - s.half_x - s.grow, right = s.cx + s.half_x + s.grow;
  const float bottom = s.cy - s.half_y - s.grow, top = s.cy + s.half_y + s.grow;
  // The hole, clipped to the quad; the quad is drawn as the bands around it.
  const float hole_left = std::clamp(static_cast<float>(hole.x), left, right);
  const float hole_right = std::clamp(static_cast<float>(hole.x + hole.width), left, right);
  const float hole_bottom = std::clamp(static_cast<float>(hole.y), bottom, top);
  const float hole_top = std::clamp(static_cast<float>(hole.y + hole.height), bottom, top);
  // A hole that misses the quad clamps to zero width or height: one wholly to the right has both
  // its sides at `right`.
  if (hole.Empty() || hole_left >= hole_right || hole_bottom >= hole_top) {
    AddShapePart(s, left, bottom, right, top, scissor);
    return;
  }
  // The lower and upper bands run the full width and the side bands fill just the hole's height,
  // so none overlap and translucent colour is not blended twice. A quad from 0 to 100 both ways
  // with a hole from 20 to 80 gives bands 100x20, 100x20, 20x60 and 20x60. A hole over the whole
  // quad leaves nothing to draw.
  if (hole_bottom > bottom) AddShapePart(s, left, bottom, right, hole_bottom, scissor);
  if (top > hole_top) AddShapePart(s, left, hole_top, right, top, scissor);
  if (hole_left > left) AddShapePart(s, left, hole_bottom, hole_left, hole_top, scissor);
  if (right > hole_right) AddShapePart(s, hole_right, hole_bottom, right, hole_top, scissor);
}

void UiQuads::AddShapePart(const Shape& s, float left, float bottom, float right, float top,
                           const UiScissor& scissor) {
  Join(ProgramOf(s.kind), 0, scissor);
  for (const auto& [x, y] : {std::pair{left, bottom}, {right, bottom}, {left, top}, {right, top}}) {
    UiVertex v{};
    v.x = x;
    v.y = y;
    // Measured from the whole shape's centre, not the part's, so that bands cut from one shape
    // shade as if it were drawn in one piece.
    v.local_x = x - s.cx;
    v.local_y = y - s.cy;
    v.half_x = s.half_x;
    v.half_y = s.half_y;
    v.radius = s.radius;
    v.edge = s.edge;
    v.blur = s.blur;
    v.kind = static_cast<float>(s.kind);
    Put(v.top, s.top);
    Put(v.bottom, s.bottom);
    Put(v.edge_colour, s.edge_colour);
    vertices_.push_back(v);
  }
}

namespace {

// A panel's scaled geometry, worked out in one place so that AddPanel and OpaqueHeart agree on
// where its heart lies.
struct PanelBox {
  float cx, cy, half_x, half_y, radius, edge;  // pixels
};

PanelBox BoxOf(const ui::PanelDraw& panel, UiScale scale) {
  const double s = scale.Length();
  PanelBox box{};
  box.cx = static_cast<float>(panel.rect.centre.x * scale.x);
  box.cy = static_cast<float>(panel.rect.centre.y * scale.y);
  box.half_x = static_cast<float>(panel.rect.size.x * scale.x / 2 * Foreshortening(panel.rotation));
  box.half_y = static_cast<float>(panel.rect.size.y * scale.y / 2);
  // Capped at the half sizes, so opposite corners cannot overlap on a small panel or one turned
  // nearly edge-on.
  box.radius = std::min({static_cast<float>(panel.skin.radius * s), box.half_x, box.half_y});
  box.edge = static_cast<float>(panel.skin.edge_width * s);
  return box;
}

// The whole pixels where the body's distance is at most -(edge + 1): past the corners' reach and
// the edge, where the body is its fill alone at full coverage.
UiScissor Heart(const PanelBox& box) {
  // Low sides round up and high sides round down, to stay inside the body. A 200x100 body with its
  // corner at the origin, radius 10 and edge 2 has an inset of 13, so its heart runs from 13 to
  // 187 across and 13 to 87 up: 174x74 pixels.
  const float inset = box.radius + box.edge + kEdgeRoom;
  const int left = static_cast<int>(std::ceil(box.cx - box.half_x + inset));
  const int right = static_cast<int>(std::floor(box.cx + box.half_x - inset));
  const int bottom = static_cast<int>(std::ceil(box.cy - box.half_y + inset));
  const int top = static_cast<int>(std::floor(box.cy + box.half_y - inset));
  if (right <= left || top <= bottom) return {};
  return {left, bottom, right - left, top - bottom};
}

}  // namespace

void UiQuads::AddPanel(const ui::PanelDraw& panel, UiScale scale, const UiScissor& scissor,
                       bool own_hole) {
  const ui::Skin& skin = panel.skin;
  const PanelBox box = BoxOf(panel, scale);
  const auto [cx, cy, half_x, half_y, radius, edge] = box;
  if (half_x <= 0 || half_y <= 0) return;
  const double s = scale.Length();
  const platform::Rgba none{0, 0, 0, 0};
  if (skin.shadow > 0) {
    const float reach = static_cast<float>(skin.shadow * s);
    const platform::Rgba dark = Premultiplied({0, 0, 0, kShadowStrength}, panel.tint, panel.alpha);
    // With y upward, subtracting moves the shadow down. A reach of 20 pixels drops it by 7, grows
    // its quad by 21 and gives a blur of 10.
    AddShape({cx, cy - reach * static_cast<float>(kShadowDrop), half_x, half_y, reach + kEdgeRoom,
              radius, 0, reach / 2, UiQuadKind::kShadow, dark, dark, none},
             scissor, hole_);
  }
  if (skin.lip > 0 && skin.lip_colour.a > 0) {
    const float lip = static_cast<float>(skin.lip * s);
    const platform::Rgba c = Premultiplied(skin.lip_colour, panel.tint, panel.alpha);
    AddShape(
        {cx, cy - lip, half_x, half_y, kEdgeRoom, radius, 0, 0, UiQuadKind::kLinear, c, c, none},
        scissor, hole_);
  }
  const bool radial = skin.fill.radial;
  const Shape body{cx,
                   cy,
                   half_x,
                   half_y,
                   kEdgeRoom,
                   radius,
                   edge,
                   0,
                   radial ? UiQuadKind::kRadial : UiQuadKind::kLinear,
                   Premultiplied(skin.fill.top, panel.tint, panel.alpha),
                   Premultiplied(skin.fill.bottom, panel.tint, panel.alpha),
                   Premultiplied(skin.edge, panel.tint, panel.alpha)};
  // AddShape takes one hole, so a body that leaves out another panel's box is not split into heart
  // and rim as well.
  if (!own_hole && !hole_.Empty()) {
    AddShape(body, scissor, hole_);
    return;
  }
  // A large body is drawn as its plain heart and the rim around it, so that most of its pixels
  // take the cheap program.
  const UiScissor heart = Heart(box);
  // A 50x80 heart is 4000 pixels, under the 4096 limit, so the body stays whole; an empty heart
  // counts as 0 and does the same. The product is taken in double so that large sizes cannot
  // overflow an int.
  if (static_cast<double>(heart.width) * heart.height < kLeastHeart) {
    AddShape(body, scissor, {});
    return;
  }
  // The rim leaves out exactly the box that the plain part fills, and that box has whole-pixel
  // sides, so the two meet without a gap or a pixel drawn twice. The plain copy keeps the body's
  // centre, half sizes and colours, which lets the fill carry on across the join.
  AddShape(body, scissor, heart);
  Shape plain = body;
  plain.kind = radial ? UiQuadKind::kPlainRadial : UiQuadKind::kPlainLinear;
  AddShapePart(plain, static_cast<float>(heart.x), static_cast<float>(heart.y),
               static_cast<float>(heart.x + heart.width),
               static_cast<float>(heart.y + heart.height), scissor);
}

void UiQuads::AddFill(const ui::FillDraw& fill, UiScale scale, const UiScissor& scissor) {
  const platform::Rgba c = Premultiplied(fill.colour, {1, 1, 1, 1}, 1);
  const platform::Rgba none{0, 0, 0, 0};
  // Unlike a panel's body, a fill gets no room past its shape: the quad ends at the rectangle's
  // own sides.
  AddShape({static_cast<float>(fill.rect.centre.x * scale.x),
            static_cast<float>(fill.rect.centre.y * scale.y),
            static_cast<float>(fill.rect.size.x * scale.x / 2),
            static_cast<float>(fill.rect.size.y * scale.y / 2), 0, 0, 0, 0, UiQuadKind::kLinear, c,
            c, none},
           scissor, hole_);
}

// Pictures ignore the hole and are written whole even while one is set.
void UiQuads::AddPicture(const UiSlot& slot, float left, float bottom, float width, float height,
                         const platform::Rgba& colour, const UiScissor& scissor) {
  Join(UiProgram::kPicture, slot.texture, scissor);
  const float us[] = {slot.u0, slot.u1};
  // The picture's top row is at v0.
  const float vs[] = {slot.v1, slot.v0};
  for (const auto& [ix, iy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    UiVertex v{};
    v.x = left + ix * width;
    v.y = bottom + iy * height;
    v.local_x = us[ix];
    v.local_y = vs[iy];
    v.kind = static_cast<float>(UiQuadKind::kTexture);
    Put(v.top, colour);
    vertices_.push_back(v);
  }
}

UiScissor OpaqueHeart(const ui::PanelDraw& panel, UiScale scale, const UiScissor& scissor) {
  const ui::Skin& skin = panel.skin;
  const bool opaque =
      panel.alpha >= 1 && panel.tint.a >= 1 && skin.fill.top.a >= 1 && skin.fill.bottom.a >= 1;
  // The edge, lip and shadow colours need no test: the heart lies inside the edge, and the other
  // two are drawn beneath the body.
  if (!opaque || panel.rotation != 0) return {};
  const UiScissor heart = Heart(BoxOf(panel, scale));
  // Pixels outside the scissor are not painted, so they must not count as covered: a heart from 10
  // to 110 in a scissor from 50 to 200 leaves 50 to 110.
  const int x0 = std::max(heart.x, scissor.x);
  const int x1 = std::min(heart.x + heart.width, scissor.x + scissor.width);
  const int y0 = std::max(heart.y, scissor.y);
  const int y1 = std::min(heart.y + heart.height, scissor.y + scissor.height);
  if (heart.Empty() || x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine::render
