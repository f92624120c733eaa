#include <gtest/gtest.h>

#include "engine/ui/draw_list_builder.h"
#include "engine/ui/ui_recorders.h"

namespace ui_test {
namespace {

using engine::ui::DrawList;
using engine::ui::ImageDraw;
using engine::ui::PanelDraw;
using engine::ui::TextDraw;
using platform::Layer;

class UiDrawList : public ::testing::Test {
 protected:
  void SetUp() override { rec.desktop.SetAssets(BAIZE_ASSETS); }
  engine::ui::Widget& Add(engine::ui::Widget& parent, const std::string& name, platform::Vec2 at,
                          platform::Vec2 size) {
    return RecordingDesktop::Add(parent, name, "", at, size);
  }
  // The kinds of the items, back first: F fill, P panel, I image, T text.
  static std::string Kinds(const DrawList& list) {
    std::string kinds;
    for (const auto& item : list) kinds += "FPIT"[item.what.index()];
    return kinds;
  }

  RecordingDesktop rec;
};

TEST_F(UiDrawList, PagesDrawBackToFrontWithTheDimUnderTheTopDialog) {
  auto& window = rec.Page("window");
  auto& panel = Add(window.RootWidget(), "panel", {}, {400, 200});
  panel.Look().skin = "panel";
  auto& label = Add(panel, "label", {0, 50}, {300, 40});
  label.SetText("Eight ball");
  label.SetFontSize(24);
  auto& lower = rec.Page("lower");
  auto& top = rec.Page("top");
  Add(lower.RootWidget(), "coin", {}, {48, 48}).SetSymbol("icon_coin");
  Add(top.RootWidget(), "close", {}, {48, 48}).SetSymbol("icon_close");
  rec.desktop.Open(window, Layer::kWindow);
  rec.desktop.Open(lower, Layer::kDialog);
  rec.desktop.Open(top, Layer::kDialog);
  rec.desktop.SetScreenSize({640, 360});

  const DrawList list = engine::ui::BuildDrawList(rec.desktop);
  ASSERT_EQ(Kinds(list), "PTIFI");
  const auto& p = std::get<PanelDraw>(list[0].what);
  EXPECT_EQ(p.rect, (engine::ui::ScreenRect{{320, 180}, {200, 100}}));
  EXPECT_DOUBLE_EQ(p.skin.radius, 8);  // 16 client units at half scale
  const auto& t = std::get<TextDraw>(list[1].what);
  EXPECT_EQ(t.text, "Eight ball");
  EXPECT_TRUE(t.plain);
  EXPECT_DOUBLE_EQ(t.size, 12);
  EXPECT_EQ(std::get<ImageDraw>(list[2].what).source, "art/coin.svg");
  EXPECT_TRUE(std::get<ImageDraw>(list[4].what).glyph);
}

TEST_F(UiDrawList, ClippingHidingAlphaAndDepthShapeWhatIsDrawn) {
  auto& page = rec.Page("shop");
  auto& list = Add(page.RootWidget(), "list", {}, {200, 100});
  list.Look().clip = true;
  list.SetAlpha(0.5);
  auto& half_out = Add(list, "half_out", {100, 0}, {100, 50});
  half_out.Look().skin = "row";
  half_out.SetAlpha(0.5);
  auto& gone = Add(list, "gone", {400, 0}, {100, 50});
  gone.Look().skin = "row";
  auto& hidden = Add(list, "hidden", {}, {10, 10});
  hidden.Look().skin = "row";
  hidden.SetVisible(false);
  auto& behind = Add(list, "behind", {}, {10, 10});
  behind.Look().skin = "well";
  behind.Set3D({0, -3, 0}, 0, 1);
  rec.desktop.Open(page, Layer::kWindow);

  const DrawList drawn = engine::ui::BuildDrawList(rec.desktop);
  // The one further back first; the hidden one left out; the far one clipped empty.
  ASSERT_EQ(drawn.size(), 3U);
  const auto& back = std::get<PanelDraw>(drawn[0].what);
  EXPECT_EQ(back.rect.size, (platform::Vec2{10, 10}));
  const auto& row = std::get<PanelDraw>(drawn[1].what);
  EXPECT_DOUBLE_EQ(row.alpha, 0.25);
  EXPECT_EQ(drawn[1].clip, (engine::ui::ScreenRect{{640, 360}, {200, 100}}));
  EXPECT_TRUE(
      drawn[2].clip.Empty() ||
      engine::ui::Intersect(drawn[2].clip, std::get<PanelDraw>(drawn[2].what).rect).Empty());
}

TEST_F(UiDrawList, AnUnknownSymbolIsRecordedOnceAndLeftOut) {
  auto& page = rec.Page("p");
  Add(page.RootWidget(), "odd", {}, {48, 48}).SetSymbol("no_such_art");
  rec.desktop.Open(page, Layer::kWindow);
  EXPECT_TRUE(engine::ui::BuildDrawList(rec.desktop).empty());
  EXPECT_TRUE(engine::ui::BuildDrawList(rec.desktop).empty());
  EXPECT_EQ(std::count(rec.desktop.Problems().begin(), rec.desktop.Problems().end(),
                       "symbol no_such_art"),
            1);
}

}  // namespace
}  // namespace ui_test
