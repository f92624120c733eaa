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

void Put(float* out, const platform::Rgba& c) {
  out[0] = static_cast<float>(c.r);
  out[1] = static_cast<float>(c.g);
  out[2] = static_cast<float>(c.b);
  out[3] = static_cast<float>(c.a);
}

// How much of its width a quad turned by `degrees` about the height axis still shows.
double Foreshortening(double degrees) {
  return std::abs(std::cos(degrees * std::numbers::pi / 180));
}

}  // namespace

platform::Rgba Premultiplied(platform::Rgba colour, platform::Rgba tint, double alpha) {
  const double a = std::clamp(colour.a * tint.a * alpha, 0.0, 1.0);
  return {colour.r * tint.r * a, colour.g * tint.g * a, colour.b * tint.b * a, a};
}

void UiQuads::Clear() {
  vertices_.clear();
  batches_.clear();
}

void UiQuads::Join(GLuint texture, const UiScissor& scissor) {
  if (!batches_.empty()) {
    UiBatch& last = batches_.back();
    const bool same_texture = texture == 0 || last.texture == 0 || last.texture == texture;
    if (last.scissor == scissor && same_texture) {
      if (texture != 0) last.texture = texture;
      ++last.quads;
      return;
    }
  }
  batches_.push_back({texture, scissor, Quads(), 1});
}

void UiQuads::AddShape(const Shape& s, const UiScissor& scissor) {
  Join(0, scissor);
  const float reach_x = s.half_x + s.grow, reach_y = s.half_y + s.grow;
  for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
    UiVertex v{};
    v.local_x = dx * reach_x;
    v.local_y = dy * reach_y;
    v.x = s.cx + v.local_x;
    v.y = s.cy + v.local_y;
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

void UiQuads::AddPanel(const ui::PanelDraw& panel, UiScale scale, const UiScissor& scissor) {
  const ui::Skin& skin = panel.skin;
  const double s = scale.Length();
  const float cx = static_cast<float>(panel.rect.centre.x * scale.x);
  const float cy = static_cast<float>(panel.rect.centre.y * scale.y);
  const float half_x =
      static_cast<float>(panel.rect.size.x * scale.x / 2 * Foreshortening(panel.rotation));
  const float half_y = static_cast<float>(panel.rect.size.y * scale.y / 2);
  if (half_x <= 0 || half_y <= 0) return;
  const float radius = std::min({static_cast<float>(skin.radius * s), half_x, half_y});
  const platform::Rgba none{0, 0, 0, 0};
  if (skin.shadow > 0) {
    const float reach = static_cast<float>(skin.shadow * s);
    const platform::Rgba dark = Premultiplied({0, 0, 0, kShadowStrength}, panel.tint, panel.alpha);
    AddShape({cx, cy - reach * static_cast<float>(kShadowDrop), half_x, half_y, reach + kEdgeRoom,
              radius, 0, reach / 2, UiQuadKind::kShadow, dark, dark, none},
             scissor);
  }
  if (skin.lip > 0 && skin.lip_colour.a > 0) {
    const float lip = static_cast<float>(skin.lip * s);
    const platform::Rgba c = Premultiplied(skin.lip_colour, panel.tint, panel.alpha);
    AddShape(
        {cx, cy - lip, half_x, half_y, kEdgeRoom, radius, 0, 0, UiQuadKind::kLinear, c, c, none},
        scissor);
  }
  const UiQuadKind kind = skin.fill.radial ? UiQuadKind::kRadial : UiQuadKind::kLinear;
  AddShape({cx, cy, half_x, half_y, kEdgeRoom, radius, static_cast<float>(skin.edge_width * s), 0,
            kind, Premultiplied(skin.fill.top, panel.tint, panel.alpha),
            Premultiplied(skin.fill.bottom, panel.tint, panel.alpha),
            Premultiplied(skin.edge, panel.tint, panel.alpha)},
           scissor);
}

void UiQuads::AddFill(const ui::FillDraw& fill, UiScale scale, const UiScissor& scissor) {
  const platform::Rgba c = Premultiplied(fill.colour, {1, 1, 1, 1}, 1);
  const platform::Rgba none{0, 0, 0, 0};
  AddShape({static_cast<float>(fill.rect.centre.x * scale.x),
            static_cast<float>(fill.rect.centre.y * scale.y),
            static_cast<float>(fill.rect.size.x * scale.x / 2),
            static_cast<float>(fill.rect.size.y * scale.y / 2), 0, 0, 0, 0, UiQuadKind::kLinear, c,
            c, none},
           scissor);
}

void UiQuads::AddPicture(const UiSlot& slot, float left, float bottom, float width, float height,
                         const platform::Rgba& colour, const UiScissor& scissor) {
  Join(slot.texture, scissor);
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

}  // namespace engine::render
