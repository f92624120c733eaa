#include "engine/render/ui_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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
  std::string key = "t|" + t.font + '|' + Number(t.size * scale) + '|' + Colour(t.colour) + '|' +
                    Number(t.outline.width * scale) + '|' + Colour(t.outline.colour) + '|';
  if (t.gradient) key += Colour(t.gradient->top) + Colour(t.gradient->bottom);
  key += '|' + std::to_string(t.align) + (t.plain ? "p|" : "m|") +
         Number(std::floor(t.box.size.x * scale)) + 'x' + Number(std::floor(t.box.size.y * scale)) +
         '|' + t.text;
  return key;
}

UiScissor ToScissor(const ui::ScreenRect& clip, UiScale scale, int width, int height) {
  const int left = std::max(0, static_cast<int>(std::lround(clip.Left() * scale.x)));
  const int bottom = std::max(0, static_cast<int>(std::lround(clip.Bottom() * scale.y)));
  const int right = std::min(width, static_cast<int>(std::lround(clip.Right() * scale.x)));
  const int top = std::min(height, static_cast<int>(std::lround(clip.Top() * scale.y)));
  return {left, bottom, right - left, top - bottom};
}

// Whether a rectangle, grown by `reach` pixels, shows inside the scissor at all.
bool Shows(const ui::ScreenRect& rect, double reach, UiScale scale, const UiScissor& s) {
  return rect.Right() * scale.x + reach > s.x && rect.Left() * scale.x - reach < s.x + s.width &&
         rect.Top() * scale.y + reach > s.y && rect.Bottom() * scale.y - reach < s.y + s.height;
}

}  // namespace

struct UiRenderer::State {
  State(std::filesystem::path assets_root, platform::Log& log_to)
      : assets(std::move(assets_root)), log(log_to) {}

  std::filesystem::path assets;
  platform::Log& log;
  Shader program{kUiVertexShader, kUiFragmentShader};
  UiTextureCache cache{kTextureBudget};
  GObjectPtr<PangoContext> fonts = NewTextContext();
  UiQuads quads;
  UiFrameStats stats;
  GLuint vao = 0, vertices = 0, indices = 0, blank = 0;
  int index_quads = 0;           // quads the index buffer covers
  std::set<std::string> failed;  // pictures that could not be drawn, told once

  void Add(const ui::DrawItem& item, UiScale scale, int width, int height);
  void AddImage(const ui::ImageDraw& image, UiScale scale, const UiScissor& scissor);
  void AddText(const ui::TextDraw& text, UiScale scale, const UiScissor& scissor);
  const UiSlot* Picture(const std::string& key, const ui::ImageDraw& image, int w, int h);
  void Issue(int width, int height);
  void EnsureIndices(int quads);
};

void UiRenderer::State::Add(const ui::DrawItem& item, UiScale scale, int width, int height) {
  const UiScissor scissor = ToScissor(item.clip, scale, width, height);
  if (scissor.Empty()) return;
  if (const auto* fill = std::get_if<ui::FillDraw>(&item.what)) {
    if (Shows(fill->rect, 0, scale, scissor)) quads.AddFill(*fill, scale, scissor);
  } else if (const auto* panel = std::get_if<ui::PanelDraw>(&item.what)) {
    const double reach = (panel->skin.shadow * 1.5 + panel->skin.lip) * scale.Length() + 1;
    if (panel->alpha > 0 && Shows(panel->rect, reach, scale, scissor))
      quads.AddPanel(*panel, scale, scissor);
  } else if (const auto* image = std::get_if<ui::ImageDraw>(&item.what)) {
    if (image->alpha > 0 && Shows(image->rect, 0, scale, scissor)) AddImage(*image, scale, scissor);
  } else if (const auto* text = std::get_if<ui::TextDraw>(&item.what)) {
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
    failed.insert(key);
    log.Print("ui: picture " + image.symbol + " (" + image.source + "): " + error);
    return nullptr;
  }
  return cache.Add(key, bits);
}

void UiRenderer::State::AddImage(const ui::ImageDraw& image, UiScale scale,
                                 const UiScissor& scissor) {
  const int w =
      std::clamp(static_cast<int>(std::lround(image.rect.size.x * scale.x)), 0, kMaxPictureSide);
  const int h =
      std::clamp(static_cast<int>(std::lround(image.rect.size.y * scale.y)), 0, kMaxPictureSide);
  if (w <= 0 || h <= 0) return;
  const std::string key = (image.glyph ? "g|" : "s|") + image.source + '|' + std::to_string(w) +
                          'x' + std::to_string(h);
  const UiSlot* slot = Picture(key, image, w, h);
  if (slot == nullptr) return;
  const double shown = w * std::abs(std::cos(image.rotation * 3.14159265358979323846 / 180));
  const double cx = image.rect.centre.x * scale.x, cy = image.rect.centre.y * scale.y;
  // Unturned pictures keep whole pixels, so they stay as sharp as they were drawn.
  const float left =
      static_cast<float>(image.rotation == 0 ? std::round(cx - w / 2.0) : cx - shown / 2);
  const float bottom = static_cast<float>(std::round(cy - h / 2.0));
  quads.AddPicture(*slot, left, bottom, static_cast<float>(shown), static_cast<float>(h),
                   Premultiplied({1, 1, 1, 1}, image.tint, image.alpha), scissor);
}

void UiRenderer::State::AddText(const ui::TextDraw& t, UiScale scale, const UiScissor& scissor) {
  const double s = scale.Length();
  const std::string key = TextKey(t, s);
  const UiSlot* slot = cache.Find(key);
  if (slot == nullptr) {
    if (failed.count(key)) return;
    const TextPicture picture = RasteriseText(fonts.get(), t, s);
    UiSlot boxed;
    boxed.box_x = picture.logical_x, boxed.box_y = picture.logical_y;
    boxed.box_width = picture.logical_width, boxed.box_height = picture.logical_height;
    slot = cache.Add(key, picture.bits, boxed);
    if (slot == nullptr) {
      failed.insert(key);
      return;
    }
  }
  const double left = t.box.Left() * scale.x, right = t.box.Right() * scale.x;
  const double lw = slot->box_width;
  const double x = t.align < 0 ? left : t.align > 0 ? right - lw : (left + right - lw) / 2;
  // The logical box on whole pixels, so the glyphs land as they were drawn.
  const double top = std::round(t.box.centre.y * scale.y + slot->box_height / 2.0);
  const float quad_left = static_cast<float>(std::round(x) - slot->box_x);
  const float quad_top = static_cast<float>(top + slot->box_y);
  const float a = static_cast<float>(std::clamp(t.alpha, 0.0, 1.0));
  quads.AddPicture(*slot, quad_left, quad_top - static_cast<float>(slot->height),
                   static_cast<float>(slot->width), static_cast<float>(slot->height), {a, a, a, a},
                   scissor);
}

void UiRenderer::State::EnsureIndices(int quads_needed) {
  if (quads_needed <= index_quads) return;
  index_quads = std::max(quads_needed, std::max(256, index_quads * 2));
  std::vector<GLuint> order;
  order.reserve(static_cast<std::size_t>(index_quads) * 6);
  for (GLuint q = 0; q < static_cast<GLuint>(index_quads); ++q) {
    for (const GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u}) order.push_back(q * 4 + corner);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(GLuint)),
               order.data(), GL_STATIC_DRAW);
}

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
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  program.Use();
  glUniform2f(program.Uniform("u_pixels"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program.Uniform("u_page"), 0);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : quads.Batches()) {
    glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
    glBindTexture(GL_TEXTURE_2D, batch.texture != 0 ? batch.texture : blank);
    const auto offset = static_cast<std::uintptr_t>(batch.first_quad) * 6 * sizeof(GLuint);
    glDrawElements(GL_TRIANGLES, batch.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));
    ++stats.draw_calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

UiRenderer::UiRenderer(std::filesystem::path assets, platform::Log& log)
    : state_(std::make_unique<State>(std::move(assets), log)) {
  State& s = *state_;
  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vertices);
  glGenBuffers(1, &s.indices);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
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
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
}

UiRenderer::~UiRenderer() {
  State& s = *state_;
  glDeleteVertexArrays(1, &s.vao);
  const GLuint buffers[] = {s.vertices, s.indices};
  glDeleteBuffers(2, buffers);
  glDeleteTextures(1, &s.blank);
}

bool UiRenderer::Ready(std::string& error) const {
  if (state_->program.Valid()) return true;
  error = state_->program.Log();
  return false;
}

void UiRenderer::Draw(const ui::DrawList& list, platform::Vec2 screen, int width, int height) {
  State& s = *state_;
  s.stats = {};
  if (!s.program.Valid() || width <= 0 || height <= 0 || screen.x <= 0 || screen.y <= 0) return;
  const UiScale scale{width / screen.x, height / screen.y};
  s.cache.BeginFrame();
  s.quads.Clear();
  for (const ui::DrawItem& item : list) s.Add(item, scale, width, height);
  s.Issue(width, height);
  s.cache.EndFrame();
  s.stats.quads = s.quads.Quads();
  s.stats.textures_made = s.cache.MadeThisFrame();
  s.stats.texture_bytes = s.cache.Bytes();
}

const UiFrameStats& UiRenderer::LastFrame() const {
  return state_->stats;
}

}  // namespace engine::render
