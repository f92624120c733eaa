// The UI's panels drawn in parts: the layers beneath an opaque panel only around it, and a large
// body as its plain heart and its rim. Neither may change a pixel of the frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame_target.h"
#include "engine/render/gl_context.h"
#include "engine/render/ui_quads.h"
#include "engine/render/ui_renderer.h"

namespace engine::render {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class QuietLog : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

ui::ScreenRect Box(double cx, double cy, double w, double h) {
  return {{cx, cy}, {w, h}};
}

const ui::ScreenRect kScreen = Box(160, 90, 320, 180);

ui::Skin DialogSkin(bool radial = false) {
  ui::Skin skin;
  skin.fill = {{0.12, 0.2, 0.29, 1}, {0.08, 0.15, 0.21, 1}, radial};
  skin.edge = {1, 1, 1, 0.12};
  skin.edge_width = 1.5;
  skin.radius = 12;
  skin.shadow = 12;
  return skin;
}

ui::DrawItem Panel(const ui::ScreenRect& rect, const ui::Skin& skin, double alpha = 1,
                   const ui::ScreenRect& clip = kScreen) {
  return {ui::PanelDraw{rect, 0, skin, {1, 1, 1, 1}, alpha}, clip};
}

// A dialog over the backdrop and the dimming, with what stands beneath it and what stands on it.
ui::DrawList DialogScene() {
  ui::Skin backdrop;
  backdrop.fill = {{0.13, 0.25, 0.35, 1}, {0.03, 0.05, 0.09, 1}, true};
  ui::Skin row;
  row.fill = {{0.16, 0.27, 0.37, 1}, {0.11, 0.2, 0.28, 1}, false};
  row.radius = 6;
  ui::Skin well = row;
  well.fill.top.a = well.fill.bottom.a = 0.5;
  return {
      Panel(kScreen, backdrop),
      Panel(Box(150, 100, 60, 30), well),  // under the dialog, wholly hidden
      Panel(Box(300, 20, 80, 60), row),    // under the dialog's corner, partly shown
      {ui::FillDraw{kScreen, {0, 0, 0, 0.6}}, kScreen},
      Panel(Box(160, 88, 280, 150), DialogSkin()),
      Panel(Box(160, 80, 240, 40), row, 1, Box(160, 80, 200, 60)),
      Panel(Box(160, 130, 200, 20), well),
  };
}

class UiDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    context_ = GlContext::Create({kWidth, kHeight, false, "test"}, error);
    if (!context_) GTEST_SKIP() << "no GL context: " << error;
    renderer_ = std::make_unique<UiRenderer>(BAIZE_ASSETS, log_);
    ASSERT_TRUE(renderer_->Ready(error)) << error;
  }

  // The frame of the lists, each drawn by a call of its own, top row first.
  std::vector<std::uint8_t> Frame(const std::vector<ui::DrawList>& calls) {
    FrameTarget target(kWidth, kHeight, 1);
    target.Bind(false);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const ui::DrawList& list : calls)
      renderer_->Draw(list, {kWidth, kHeight}, kWidth, kHeight);
    return target.ReadRgba();
  }

  // Red, green and blue of a pixel, x from the left and y from the top.
  static std::vector<int> At(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  QuietLog log_;
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<UiRenderer> renderer_;
};

TEST_F(UiDraw, WhatAnOpaqueDialogCoversIsLeftOutWithoutChangingAPixel) {
  const ui::DrawList scene = DialogScene();
  const auto together = Frame({scene});
  // Drawn one item a call, no item knows of the dialog above it, so each is drawn whole.
  std::vector<ui::DrawList> apart;
  for (const ui::DrawItem& item : scene) apart.push_back({item});
  const auto one_by_one = Frame(apart);
  ASSERT_EQ(together.size(), one_by_one.size());
  int differ = 0;
  for (std::size_t i = 0; i < together.size(); ++i) differ += together[i] != one_by_one[i];
  EXPECT_EQ(differ, 0);
  // The scene is what it seems: the dialog's body inside, the dimmed backdrop outside.
  EXPECT_NE(At(together, 160, 90), At(together, 5, 5));
}

TEST_F(UiDraw, ALargePanelsPlainHeartMeetsItsRimWithoutASeam) {
  for (const bool radial : {false, true}) {
    SCOPED_TRACE(radial ? "radial" : "linear");
    const auto frame = Frame({{Panel(Box(160, 90, 280, 150), DialogSkin(radial))}});
    // The body spans x 20 to 300 and rows 15 to 165; its heart starts some 14 pixels in.
    for (int x = 24; x < 296; ++x) {
      const std::vector<int> a = At(frame, x, 90), b = At(frame, x + 1, 90);
      for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(a[c] - b[c]), radial ? 1 : 0) << x;
    }
    // The corners stay round: the outermost pixel of a corner lies outside the body.
    const std::vector<int> corner = At(frame, 22, 17), inside = At(frame, 34, 29);
    EXPECT_LT(corner[0] + corner[1] + corner[2], inside[0] + inside[1] + inside[2] - 60);
    // A linear fill changes down the panel only, rim and heart alike (below the corners).
    for (int y = 30; y < 150 && !radial; ++y) EXPECT_EQ(At(frame, 24, y), At(frame, 160, y)) << y;
  }
}

// A dialog easing in scales its pictures and texts every frame; each is made once, at rest.
TEST_F(UiDraw, WhatAnAnimationScalesIsRasterisedOnceAtItsSizeAtRest) {
  const auto frame_at = [&](double motion) {
    const ui::ScreenRect box = Box(160, 90, 120 * motion, 40 * motion);
    ui::TextDraw text;
    text.box = box;
    text.text = "Ebony Classic";
    text.plain = true;
    text.font = "Inter";
    text.size = 20 * motion;
    text.colour = {1, 1, 1, 1};
    text.animated = motion;
    ui::ImageDraw picture{box, 0, "coin", "art/coin.svg", false, {1, 1, 1, 1}, 1, motion};
    Frame({{{picture, kScreen}, {text, kScreen}}});
    return renderer_->LastFrame().textures_made;
  };
  EXPECT_EQ(frame_at(0.92), 2) << "the picture and the text";
  for (const double motion : {0.95, 0.99, 1.0}) EXPECT_EQ(frame_at(motion), 0) << motion;
}

// The bands that a hole leaves of a quad: together they cover the quad less the hole, once.
TEST(UiQuadsHole, AFillBeneathAHoleIsDrawnAsTheBandsAroundIt) {
  struct Case {
    const char* name;
    UiScissor hole;
    double area;  // pixels of the fill left to draw
  } const cases[] = {
      {"no hole", {}, 320 * 180},
      {"a hole inside", {20, 10, 280, 150}, 320 * 180 - 280 * 150},
      {"a hole over the edge", {-10, -10, 100, 100}, 320 * 180 - 90 * 90},
      {"a hole beside it", {400, 0, 50, 50}, 320 * 180},
  };
  for (const Case& c : cases) {
    UiQuads quads;
    quads.SetHole(c.hole);
    quads.AddFill({kScreen, {0, 0, 0, 0.6}}, {}, {0, 0, 320, 180});
    double area = 0;
    const auto& v = quads.Vertices();
    for (std::size_t q = 0; q < v.size(); q += 4) {
      area += (v[q + 1].x - v[q].x) * (v[q + 2].y - v[q].y);
      for (std::size_t k = q; k < q + 4; ++k) {
        const bool in_hole = v[k].x > c.hole.x && v[k].x < c.hole.x + c.hole.width &&
                             v[k].y > c.hole.y && v[k].y < c.hole.y + c.hole.height;
        EXPECT_FALSE(in_hole) << c.name;
        // Each band keeps the fill's own place in its shape.
        EXPECT_FLOAT_EQ(v[k].local_x, v[k].x - 160) << c.name;
        EXPECT_FLOAT_EQ(v[k].local_y, v[k].y - 90) << c.name;
      }
    }
    EXPECT_DOUBLE_EQ(area, c.area) << c.name;
  }
}

TEST(UiQuadsHole, OnlyAnUnturnedPanelOpaqueThroughoutHidesWhatIsBeneath) {
  const UiScissor all{0, 0, 320, 180};
  const ui::PanelDraw opaque{Box(160, 90, 280, 150), 0, DialogSkin(), {1, 1, 1, 1}, 1};
  const UiScissor heart = OpaqueHeart(opaque, {}, all);
  // Inside the 12 pixels of the corners, the 1.5 of the edge and a pixel more.
  EXPECT_EQ(heart, (UiScissor{35, 30, 250, 120}));
  EXPECT_EQ(OpaqueHeart(opaque, {}, {0, 0, 100, 180}), (UiScissor{35, 30, 65, 120}))
      << "within its scissor";

  ui::PanelDraw faded = opaque;
  faded.alpha = 0.9;
  ui::PanelDraw tinted = opaque;
  tinted.tint.a = 0.5;
  ui::PanelDraw glassy = opaque;
  glassy.skin.fill.bottom.a = 0.8;
  ui::PanelDraw turned = opaque;
  turned.rotation = 30;
  for (const ui::PanelDraw& panel : {faded, tinted, glassy, turned})
    EXPECT_TRUE(OpaqueHeart(panel, {}, all).Empty());
}

}  // namespace
}  // namespace engine::render
