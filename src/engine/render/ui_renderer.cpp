/*
 * Turns a list of fills, panels, pictures and texts into quads and draws them over the bound
 * framebuffer. Draw keeps a fixed order: the cache opens a frame, AddAll walks the list and
 * gathers quads, Issue uploads and draws them, and the cache then trims itself. Pictures and texts
 * are found by a key of what shapes their pixels, and are rasterised and uploaded only on a miss,
 * while the list is walked and before a quad is drawn. Lengths arrive in screen units with y
 * upward and become pixels through UiScale.
 */
#include "engine/render/ui_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <variant>

#include "engine/render/image_raster.h"
#include "engine/render/shader.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_raster.h"
#include "engine/render/ui_quads.h"
#include "engine/render/ui_shaders.h"
#include "engine/render/ui_texture_cache.h"

namespace engine::render {
namespace {

constexpr std::size_t kTextureBudget = 32u << 20;  // bytes of texture pages kept
constexpr int kMaxPictureSide = 4096;              // pixels
constexpr double kLeastCover = 1.0 / 16;           // of the frame: a panel worth leaving out under

// Two decimals, so lengths as close as 12.341 and 12.344 share a key and with it a picture.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string Colour(const platform::Rgba& c) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
  return text;
}

// Everything that changes a text's pixels; its opacity is applied when it is drawn.
std::string TextKey(const ui::TextDraw& t, double scale) {
  // Lengths go in as pixels, so another window size makes new pictures instead of stretching old
  // ones.
  std::string key = "t|" + t.font + '|' + Number(t.size * scale) + '|' + Colour(t.colour) + '|' +
                    Number(t.outline.width * scale) + '|' + Colour(t.outline.colour) + '|';
  if (t.gradient) key += Colour(t.gradient->top) + Colour(t.gradient->bottom);
  // The box is floored to whole pixels: widths of 200.2 and 200.9 give the same key. The text
  // comes last, so a '|' inside it cannot run into a later field.
  key += '|' + std::to_string(t.align) + (t.plain ? "p|" : "m|") +
         Number(std::floor(t.box.size.x * scale)) + 'x' + Number(std::floor(t.box.size.y * scale)) +
         '|' + t.text;
  return key;
}

// Edges are rounded, not the size, so clips that share an edge meet on the same pixel: 10.4 to
// 20.4 at scale 2 becomes 21 to 41. A clip wholly off the frame gives a width or height of zero or
// less.
UiScissor ToScissor(const ui::ScreenRect& clip, UiScale scale, int width, int height) {
  const int left = std::max(0, static_cast<int>(std::lround(clip.Left() * scale.x)));
  const int bottom = std::max(0, static_cast<int>(std::lround(clip.Bottom() * scale.y)));
  const int right = std::min(width, static_cast<int>(std::lround(clip.Right() * scale.x)));
  const int top = std::min(height, static_cast<int>(std::lround(clip.Top() * scale.y)));
  return {left, bottom, right - left, top - bottom};
}

// The scale that animations give a picture or a text; a nonsense one counts as none.
double Motion(double animated) {
  return std::isfinite(animated) && animated > 0 ? animated : 1;
}

// A length with an animation's scale taken out, to a 1/1024 so that the division's rounding
// cannot make another picture of the same text.
double AtRest(double length, double motion) {
  // TextKey floors the box, so a rest width of 199.99999 would count as 199 on some frames and 200
  // on others; times 1024 it rounds to 204800, which gives exactly 200.
  return std::round(length / motion * 1024) / 1024;
}

// Whether a rectangle, grown by `reach` pixels, shows inside the scissor at all.
bool Shows(const ui::ScreenRect& rect, double reach, UiScale scale, const UiScissor& s) {
  return rect.Right() * scale.x + reach > s.x && rect.Left() * scale.x - reach < s.x + s.width &&
         rect.Top() * scale.y + reach > s.y && rect.Bottom() * scale.y - reach < s.y + s.height;
}

// The pixels of a box that a fill or a panel would cover.
double ShapeOverlap(const ui::DrawItem& item, const UiScissor& box, UiScale scale) {
  ui::ScreenRect rect;
  if (const auto* fill = std::get_if<ui::FillDraw>(&item.what)) {
    rect = fill->rect;
  } else if (const auto* panel = std::get_if<ui::PanelDraw>(&item.what)) {
    rect = panel->rect;
  } else {
    return 0;
  }
  const double w = std::min(rect.Right() * scale.x, static_cast<double>(box.x + box.width)) -
                   std::max(rect.Left() * scale.x, static_cast<double>(box.x));
  const double h = std::min(rect.Top() * scale.y, static_cast<double>(box.y + box.height)) -
                   std::max(rect.Bottom() * scale.y, static_cast<double>(box.y));
  // Shapes apart on both axes give two negative sides, whose product would pass for an area, so
  // each side is tested.
  return w > 0 && h > 0 ? w * h : 0;
}

// Whether all that an item can draw falls inside a box of pixels: its rectangle, grown by the
// reach of a panel's shadow and lip or of a text's overhang.
bool Within(const ui::DrawItem& item, const UiScissor& box, UiScale scale) {
  if (box.Empty()) return false;
  ui::ScreenRect rect;
  // One pixel at the least, for the half pixel that rounding a picture's place or smoothing a
  // panel's edge can add.
  double reach = 1;
  if (const auto* fill = std::get_if<ui::FillDraw>(&item.what)) {
    rect = fill->rect;
  } else if (const auto* panel = std::get_if<ui::PanelDraw>(&item.what)) {
    rect = panel->rect;
    // The same reach as in Add: change both together, or a shadow that shows past the heart would
    // be dropped with its panel.
    reach += (panel->skin.shadow * 1.5 + panel->skin.lip) * scale.Length();
  } else if (const auto* image = std::get_if<ui::ImageDraw>(&item.what)) {
    rect = image->rect;
  } else if (const auto* text = std::get_if<ui::TextDraw>(&item.what)) {
    rect = text->box;
    reach += text->size * scale.Length();
  }
  return rect.Left() * scale.x - reach >= box.x &&
         rect.Right() * scale.x + reach <= box.x + box.width &&
         rect.Bottom() * scale.y - reach >= box.y &&
         rect.Top() * scale.y + reach <= box.y + box.height;
}

}  // namespace

struct UiRenderer::State {
  State(std::filesystem::path assets_root, platform::Log& log_to)
      : assets(std::move(assets_root)), log(log_to) {}

  std::filesystem::path assets;
  // Held by reference, so it must outlive the renderer.
  platform::Log& log;
  // By UiProgram.
  std::array<Shader, kUiPrograms> programs{Shader{kUiVertexShader, kUiPictureFragment},
                                           Shader{kUiVertexShader, kUiPanelFragment.c_str()},
                                           Shader{kUiVertexShader, kUiShadowFragment.c_str()},
                                           Shader{kUiVertexShader, kUiPlainFragment}};
  UiTextureCache cache{kTextureBudget};
  GObjectPtr<PangoContext> fonts = NewTextContext();
  UiQuads quads;
  UiFrameStats stats;
  GLuint vao = 0, vertices = 0, indices = 0, blank = 0;
  int index_quads = 0;           // quads the index buffer covers
  // These are cache keys and carry the size, so a source that failed at 64x64 is tried again at
  // 65x65. Keys of texts that gave no pixels are kept here too, without a message.
  std::set<std::string> failed;  // pictures that could not be drawn, told once

  bool Valid() const {
    return std::all_of(programs.begin(), programs.end(), [](const Shader& p) { return p.Valid(); });
  }
  void Add(const ui::DrawItem& item, UiScale scale, int width, int height, bool own_hole = false);
  // Drawn from the frame's largest opaque panel: what lies wholly beneath it is left out, and the
  // panels and fills beneath it draw only around it.
  void AddAll(const ui::DrawList& list, UiScale scale, int width, int height);
  void AddImage(const ui::ImageDraw& image, UiScale scale, const UiScissor& scissor);
  void AddText(const ui::TextDraw& text, UiScale scale, const UiScissor& scissor);
  const UiSlot* Picture(const std::string& key, const ui::ImageDraw& image, int w, int h);
  void Issue(int width, int height);
  void EnsureIndices(int quads);
};

void UiRenderer::State::AddAll(const ui::DrawList& list, UiScale scale, int width, int height) {
  // The panel whose heart hides the most of the panels and fills beneath it: a dialog over the
  // backdrop and the dimming. Small panels are not worth the search.
  const double least = static_cast<double>(width) * height * kLeastCover;
  // list.size() stands for no cover: the second loop then never reaches that index and adds no
  // item with its own hole.
  std::size_t cover = list.size();
  UiScissor heart;
  double best = 0;
  for (std::size_t i = 1; i < list.size(); ++i) {
    const auto* panel = std::get_if<ui::PanelDraw>(&list[i].what);
    if (panel == nullptr) continue;
    const UiScissor found =
        OpaqueHeart(*panel, scale, ToScissor(list[i].clip, scale, width, height));
    if (static_cast<double>(found.width) * found.height < least) continue;
    double hidden = 0;
    // Layers add up: a backdrop and a dimming that both fill an 800x600 heart count 960000 pixels,
    // since each would be painted there.
    for (std::size_t j = 0; j < i; ++j) hidden += ShapeOverlap(list[j], found, scale);
    // A tie keeps the lower panel, and a panel with no fill or panel beneath it is never chosen.
    if (hidden <= best) continue;
    best = hidden;
    cover = i;
    heart = found;
  }
  quads.SetHole(heart);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Left out before Add, so a hidden picture or text is not even rasterised.
    if (i < cover && Within(list[i], heart, scale)) continue;
    if (i == cover) {
      Add(list[i], scale, width, height, true);
      // What follows lies on top of the cover and must be drawn in full, so the hole ends here.
      quads.SetHole({});
      continue;
    }
    Add(list[i], scale, width, height);
  }
}

void UiRenderer::State::Add(const ui::DrawItem& item, UiScale scale, int width, int height,
                            bool own_hole) {
  const UiScissor scissor = ToScissor(item.clip, scale, width, height);
  if (scissor.Empty()) return;
  if (const auto* fill = std::get_if<ui::FillDraw>(&item.what)) {
    if (Shows(fill->rect, 0, scale, scissor)) quads.AddFill(*fill, scale, scissor);
  } else if (const auto* panel = std::get_if<ui::PanelDraw>(&item.what)) {
    const double reach = (panel->skin.shadow * 1.5 + panel->skin.lip) * scale.Length() + 1;
    if (panel->alpha > 0 && Shows(panel->rect, reach, scale, scissor))
      quads.AddPanel(*panel, scale, scissor, own_hole);
  } else if (const auto* image = std::get_if<ui::ImageDraw>(&item.what)) {
    if (image->alpha > 0 && Shows(image->rect, 0, scale, scissor)) AddImage(*image, scale, scissor);
  } else if (const auto* text = std::get_if<ui::TextDraw>(&item.what)) {
    // Glyphs may overhang the box, so one type size is allowed on every side before the text
    // counts as out of sight.
    const double reach = text->size * scale.Length();
    if (text->alpha > 0 && !text->text.empty() && Shows(text->box, reach, scale, scissor))
      AddText(*text, scale, scissor);
  }
}

const UiSlot* UiRenderer::State::Picture(const std::string& key, const ui::ImageDraw& image, int w,
                                         int h) {
  if (const UiSlot* held = cache.Find(key)) return held;
  if (failed.count(key)) return nullptr;
  ImageBits bits;
  std::string error;
  if (image.glyph) {
    bits = RasteriseGlyph(fonts.get(), image.source, w, h);
    if (bits.Empty()) error = "no glyph";
  } else {
    bits = RasteriseSvg(assets / image.source, w, h, error);
  }
  if (bits.Empty()) {
    // Noted under the full key, so later frames return early and neither rasterise nor log it
    // again.
    failed.insert(key);
    log.Print("ui: picture " + image.symbol + " (" + image.source + "): " + error);
    return nullptr;
  }
  return cache.Add(key, bits);
}

void UiRenderer::State::AddImage(const ui::ImageDraw& image, UiScale scale,
                                 const UiScissor& scissor) {
  const double m = Motion(image.animated);
  // The size with the animation taken out, so one picture serves the whole movement: a rectangle
  // 80 wide at scale 2, animated at 1.25, gives 160 / 1.25 = 128 pixels.
  const int w = std::clamp(static_cast<int>(std::lround(image.rect.size.x * scale.x / m)), 0,
                           kMaxPictureSide);
  const int h = std::clamp(static_cast<int>(std::lround(image.rect.size.y * scale.y / m)), 0,
                           kMaxPictureSide);
  if (w <= 0 || h <= 0) return;
  const std::string key = (image.glyph ? "g|" : "s|") + image.source + '|' + std::to_string(w) +
                          'x' + std::to_string(h);
  const UiSlot* slot = Picture(key, image, w, h);
  if (slot == nullptr) return;
  // A rotation narrows the picture as if it turned about its vertical axis: 128 pixels at 60
  // degrees show as 64. The absolute value keeps the width positive past 90 degrees.
  const double shown = w * m * std::abs(std::cos(image.rotation * 3.14159265358979323846 / 180));
  const double tall = h * m;
  const double cx = image.rect.centre.x * scale.x, cy = image.rect.centre.y * scale.y;
  // Unturned pictures at rest keep whole pixels, so they stay as sharp as they were drawn.
  const bool sharp = image.rotation == 0 && m == 1;
  // With the centre at 100.3 and 64 pixels across, 68.3 becomes 68; a moving picture keeps the
  // fraction, so it does not jump from pixel to pixel.
  const float left = static_cast<float>(sharp ? std::round(cx - w / 2.0) : cx - shown / 2);
  const float bottom = static_cast<float>(sharp ? std::round(cy - h / 2.0) : cy - tall / 2);
  quads.AddPicture(*slot, left, bottom, static_cast<float>(shown), static_cast<float>(tall),
                   Premultiplied({1, 1, 1, 1}, image.tint, image.alpha), scissor);
}

void UiRenderer::State::AddText(const ui::TextDraw& drawn, UiScale scale,
                                const UiScissor& scissor) {
  const double m = Motion(drawn.animated);
  // The text at rest: its picture is made once, and drawn scaled while an animation runs.
  std::optional<ui::TextDraw> settled;
  // Only the lengths change; the centre stays, so the quad can be scaled about it below.
  if (m != 1) {
    settled = drawn;
    settled->box.size = {AtRest(drawn.box.size.x, m), AtRest(drawn.box.size.y, m)};
    settled->size = AtRest(drawn.size, m);
    settled->outline.width = AtRest(drawn.outline.width, m);
    settled->animated = 1;
  }
  const ui::TextDraw& t = settled ? *settled : drawn;
  const double s = scale.Length();
  const std::string key = TextKey(t, s);
  const UiSlot* slot = cache.Find(key);
  if (slot == nullptr) {
    if (failed.count(key)) return;
    const TextPicture picture = RasteriseText(fonts.get(), t, s);
    // The logical box is kept with the slot, so a later hit can place the text without laying it
    // out again.
    UiSlot boxed;
    boxed.box_x = picture.logical_x, boxed.box_y = picture.logical_y;
    boxed.box_width = picture.logical_width, boxed.box_height = picture.logical_height;
    slot = cache.Add(key, picture.bits, boxed);
    // Add gives null when the picture has no pixels; the key is noted so that the text is not laid
    // out anew each frame.
    if (slot == nullptr) {
      failed.insert(key);
      return;
    }
  }
  const double left = t.box.Left() * scale.x, right = t.box.Right() * scale.x;
  const double lw = slot->box_width;
  // Negative aligns left, positive right, and zero centres: in a box from 100 to 300, a text 80
  // wide starts at 100, 220 or 160.
  const double x = t.align < 0 ? left : t.align > 0 ? right - lw : (left + right - lw) / 2;
  // The logical box on whole pixels, so the glyphs land as they were drawn.
  const double top = std::round(t.box.centre.y * scale.y + slot->box_height / 2.0);
  double quad_left = std::round(x) - slot->box_x;
  // y runs upward, but box_y counts down from the picture's top to the logical top: with top 500,
  // box_y 3 and height 40, the picture spans 463 to 503.
  double quad_bottom = top + slot->box_y - slot->height;
  double quad_width = slot->width, quad_height = slot->height;
  if (m != 1) {
    // Scaled about the box's centre while moving.
    const double cx = t.box.centre.x * scale.x, cy = t.box.centre.y * scale.y;
    // With cx 200 and m 1.5, a quad from 160 to 240 runs from 140 to 260.
    quad_left = cx + (quad_left - cx) * m;
    quad_bottom = cy + (quad_bottom - cy) * m;
    quad_width *= m;
    quad_height *= m;
  }
  // Colours are premultiplied, so opacity has to scale all four channels alike.
  const float a = static_cast<float>(std::clamp(t.alpha, 0.0, 1.0));
  quads.AddPicture(*slot, static_cast<float>(quad_left), static_cast<float>(quad_bottom),
                   static_cast<float>(quad_width), static_cast<float>(quad_height), {a, a, a, a},
                   scissor);
}

// The index pattern never changes, so the buffer is rebuilt only to grow, and by doubling at the
// least: from 256 quads, a need of 300 gives 512 and a need of 1000 gives 1000.
void UiRenderer::State::EnsureIndices(int quads_needed) {
  if (quads_needed <= index_quads) return;
  index_quads = std::max(quads_needed, std::max(256, index_quads * 2));
  std::vector<GLuint> order;
  order.reserve(static_cast<std::size_t>(index_quads) * 6);
  for (GLuint q = 0; q < static_cast<GLuint>(index_quads); ++q) {
    // Two triangles that share the edge between corners 1 and 2; quad 3 gives 12, 13, 14, 14, 13,
    // 15.
    for (const GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u}) order.push_back(q * 4 + corner);
  }
  // This binding belongs to the bound vertex array, so Issue binds vao before it calls here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(GLuint)),
               order.data(), GL_STATIC_DRAW);
}

// The viewport, the blending and the disabled depth test and culling stay as set here, so whatever
// draws next must set its own. The scissor test is turned off again, depth writes turned on and
// the vertex array unbound.
void UiRenderer::State::Issue(int width, int height) {
  if (quads.Quads() == 0) return;
  glBindVertexArray(vao);
  EnsureIndices(quads.Quads());
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  const auto& data = quads.Vertices();
  // A fresh store each frame, so the driver never waits on the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(UiVertex)),
               data.data(), GL_STREAM_DRAW);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The source is added as it is, its alpha being already multiplied in: (0.5, 0.5, 0.5, 0.5) over
  // black gives 0.5.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  for (Shader& program : programs) {
    program.Use();
    glUniform2f(program.Uniform("u_pixels"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program.Uniform("u_page"), 0);
  }
  glActiveTexture(GL_TEXTURE0);
  // Empty at first, so the first batch selects its program whatever the loop above left in use.
  std::optional<UiProgram> in_use;
  for (const UiBatch& batch : quads.Batches()) {
    if (batch.program != in_use) {
      programs[static_cast<std::size_t>(batch.program)].Use();
      in_use = batch.program;
    }
    glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
    glBindTexture(GL_TEXTURE_2D, batch.texture != 0 ? batch.texture : blank);
    // A byte offset into the index buffer: first_quad 10 starts at 10 * 6 * 4 = 240.
    const auto offset = static_cast<std::uintptr_t>(batch.first_quad) * 6 * sizeof(GLuint);
    glDrawElements(GL_TRIANGLES, batch.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));
    ++stats.draw_calls;
  }
  glDisable(GL_SCISSOR_TEST);
  // Depth writes must come back on, since clearing the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

UiRenderer::UiRenderer(std::filesystem::path assets, platform::Log& log)
    : state_(std::make_unique<State>(std::move(assets), log)) {
  State& s = *state_;
  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vertices);
  glGenBuffers(1, &s.indices);
  // The vertex array records the element buffer and, for each attribute, the array buffer bound at
  // the time, so both are bound before the pointers are set.
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
  // Locations match the layout in kUiVertexShader. Each entry reads its floats in a row from the
  // named member on, so the order of UiVertex's members matters.
  const struct {
    GLuint location;
    int floats;
    std::size_t offset;
  } attributes[] = {{0, 2, offsetof(UiVertex, x)},          {1, 2, offsetof(UiVertex, local_x)},
                    {2, 2, offsetof(UiVertex, half_x)},     {3, 4, offsetof(UiVertex, radius)},
                    {4, 4, offsetof(UiVertex, top)},        {5, 4, offsetof(UiVertex, bottom)},
                    {6, 4, offsetof(UiVertex, edge_colour)}};
  for (const auto& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(a.offset));
  }
  glBindVertexArray(0);
  glGenTextures(1, &s.blank);
  glBindTexture(GL_TEXTURE_2D, s.blank);
  // Bound for batches that have no texture. One pixel is its own full mip chain, so the texture is
  // complete under the default filters.
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
}

// The cached pages are deleted after this body, along with State, so the context must still be
// current then.
UiRenderer::~UiRenderer() {
  State& s = *state_;
  glDeleteVertexArrays(1, &s.vao);
  const GLuint buffers[] = {s.vertices, s.indices};
  glDeleteBuffers(2, buffers);
  glDeleteTextures(1, &s.blank);
}

bool UiRenderer::Ready(std::string& error) const {
  for (const Shader& program : state_->programs) {
    if (program.Valid()) continue;
    error = program.Log();
    return false;
  }
  return true;
}

void UiRenderer::Draw(const ui::DrawList& list, platform::Vec2 screen, int width, int height) {
  State& s = *state_;
  // Cleared before the checks, so a skipped frame reports zeros and not the last frame's figures.
  s.stats = {};
  if (!s.Valid() || width <= 0 || height <= 0 || screen.x <= 0 || screen.y <= 0) return;
  const UiScale scale{width / screen.x, height / screen.y};
  // Must precede AddAll: lookups stamp pages with the new frame number and eviction spares pages
  // so stamped, so no cached texture that a gathered quad needs is deleted before Issue.
  s.cache.BeginFrame();
  s.quads.Clear();
  s.AddAll(list, scale, width, height);
  s.Issue(width, height);
  s.cache.EndFrame();
  s.stats.quads = s.quads.Quads();
  s.stats.textures_made = s.cache.MadeThisFrame();
  s.stats.texture_bytes = s.cache.Bytes();
}

// A reference to the live figures, which the next Draw overwrites.
const UiFrameStats& UiRenderer::LastFrame() const {
  return state_->stats;
}

}  // namespace engine::render
