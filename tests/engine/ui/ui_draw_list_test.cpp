#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
  // The one further back first; the hidden one left out; the one beyond the clip not drawn.
  ASSERT_EQ(drawn.size(), 2U);
  const auto& back = std::get<PanelDraw>(drawn[0].what);
  EXPECT_EQ(back.rect.size, (platform::Vec2{10, 10}));
  const auto& row = std::get<PanelDraw>(drawn[1].what);
  EXPECT_DOUBLE_EQ(row.alpha, 0.25);
  EXPECT_EQ(drawn[1].clip, (engine::ui::ScreenRect{{640, 360}, {200, 100}}));
}

// The centres of the panels drawn, back first.
std::vector<platform::Vec2> PanelCentres(const DrawList& list) {
  std::vector<platform::Vec2> centres;
  for (const auto& item : list) {
    if (const auto* panel = std::get_if<PanelDraw>(&item.what))
      centres.push_back(panel->rect.centre);
  }
  return centres;
}

TEST_F(UiDrawList, RowsScrolledOutOfAListAreLeftOutAndComeBackInView) {
  auto& page = rec.Page("list");
  auto& list = Add(page.RootWidget(), "list", {}, {400, 200});
  list.SetScrollLimit({0, 1000});
  for (int i = 0; i < 12; ++i) {
    auto& row = Add(list, "row", {0, 50 - 100.0 * i}, {380, 80});
    row.Look().skin = "row";
    Add(row, "name", {}, {300, 40}).SetText("Row " + std::to_string(i));
  }
  rec.desktop.Open(page, Layer::kWindow);

  // The list spans 260 to 460 on the screen: rows 0 and 1 meet it, row 2 (170 to 250) is below.
  EXPECT_EQ(Kinds(engine::ui::BuildDrawList(rec.desktop)), "PTPT");
  list.SetScrollPosition({0, 500});
  const DrawList scrolled = engine::ui::BuildDrawList(rec.desktop);
  EXPECT_EQ(PanelCentres(scrolled), (std::vector<platform::Vec2>{{640, 410}, {640, 310}}))
      << "rows 5 and 6";
  EXPECT_EQ(Kinds(scrolled), "PTPT");
}

TEST_F(UiDrawList, WhatReachesIntoTheClipFromOutsideIsStillDrawn) {
  auto& page = rec.Page("reach");
  auto& list = Add(page.RootWidget(), "list", {}, {200, 100});
  list.Look().clip = true;
  // A panel 8 below the list: its shadow reaches some 25 round it, so into the list.
  auto& shadowed = Add(list, "shadowed", {0, -83}, {200, 50});
  shadowed.Look().skin = "panel";
  // A row far out whose child stands inside: the row does not clip, so the child shows.
  auto& holder = Add(list, "holder", {0, 300}, {200, 40});
  holder.Look().skin = "row";
  auto& badge = Add(holder, "badge", {0, -300}, {40, 40});
  badge.Look().skin = "well";
  // A clipping row far out: nothing of it can show, whatever its children.
  auto& boxed = Add(list, "boxed", {0, -300}, {200, 40});
  boxed.Look().clip = true;
  boxed.Look().skin = "row";
  Add(boxed, "inner", {0, 300}, {40, 40}).Look().skin = "well";
  rec.desktop.Open(page, Layer::kWindow);

  const DrawList drawn = engine::ui::BuildDrawList(rec.desktop);
  EXPECT_EQ(PanelCentres(drawn), (std::vector<platform::Vec2>{{640, 277}, {640, 360}}))
      << "the shadowed panel and the badge, not the row that holds it nor the clipped box";
}

// The checks of every row (the driver's audit) see the rows out of sight as well: a symbol that
// is missing far down a list is recorded, and a hidden row stays out.
TEST_F(UiDrawList, EveryShownRowIsDrawnForTheChecksWhereverItIsScrolled) {
  auto& page = rec.Page("list");
  auto& list = Add(page.RootWidget(), "list", {}, {400, 200});
  list.SetScrollLimit({0, 1000});
  for (int i = 0; i < 12; ++i) {
    auto& row = Add(list, "row", {0, 50 - 100.0 * i}, {380, 80});
    row.Look().skin = "row";
    row.SetVisible(i != 10);
    Add(row, "icon", {}, {40, 40}).SetSymbol(i == 9 ? "no_such_art" : "icon_coin");
  }
  rec.desktop.Open(page, Layer::kWindow);

  const auto missing = [&] {
    return std::count(rec.desktop.Problems().begin(), rec.desktop.Problems().end(),
                      "symbol no_such_art");
  };
  EXPECT_EQ(Kinds(engine::ui::BuildDrawList(rec.desktop)), "PIPI");
  EXPECT_EQ(missing(), 0) << "row 9 is out of sight";
  const DrawList every = engine::ui::BuildDrawList(rec.desktop, engine::ui::Sight::kEveryShown);
  EXPECT_EQ(PanelCentres(every).size(), 11U) << "all but the hidden row";
  EXPECT_EQ(Kinds(every), "PIPIPIPIPIPIPIPIPIPPI") << "row 9 has no picture to draw";
  EXPECT_EQ(missing(), 1);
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
