#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/temp_folder.h"
#include "engine/ui/ui_recorders.h"

namespace ui_test {
namespace {

using platform::Layer;

TEST(UiDesktop, OpeningAnOpenPageActivatesItAgainOnTop) {
  RecordingDesktop rec;
  auto& a = rec.Page("a");
  auto& b = rec.Page("b");
  RecordingDesktop::Add(a.RootWidget(), "row", "pass", {}, {10, 10});
  rec.desktop.Open(a, Layer::kWindow);
  rec.desktop.Open(b, Layer::kWindow);
  rec.desktop.Open(a, Layer::kWindow);
  EXPECT_EQ(rec.desktop.OpenPages(Layer::kWindow), (std::vector<platform::Page*>{&b, &a}));
  // The controls hear it first, so that the page fills them afterwards.
  EXPECT_EQ(rec.journal,
            (Journal{"row: active", "a: active", "b: active", "row: active", "a: active"}));
  rec.journal.clear();
  rec.desktop.Close(a);
  rec.desktop.Close(a);
  EXPECT_EQ(rec.journal, Journal{"a: deactive"});
}

TEST(UiDesktop, PagesOpenedAndClosedInsideUpdateAreNeitherSkippedTwiceNorUpdatedClosed) {
  RecordingDesktop rec;
  auto& a = rec.Page("a");
  auto& b = rec.Page("b");
  auto& c = rec.Page("c");
  int b_updates = 0, c_updates = 0;
  rec.scripts["a"]->on_update = [&] {
    rec.desktop.Close(b);
    rec.desktop.Open(c, Layer::kDialog);
  };
  rec.scripts["b"]->on_update = [&] { ++b_updates; };
  rec.scripts["c"]->on_update = [&] { ++c_updates; };
  rec.desktop.Open(a, Layer::kWindow);
  rec.desktop.Open(b, Layer::kWindow);
  rec.desktop.Update(0.016);
  EXPECT_EQ(b_updates, 0);
  EXPECT_EQ(c_updates, 0);  // opened during the frame: its first update is the next frame's
  rec.desktop.Update(0.016);
  EXPECT_EQ(c_updates, 1);
}

TEST(UiDesktop, DesktopEventsGoTopFirstUntilOneIsHandled) {
  RecordingDesktop rec;
  auto& w = rec.Page("window");
  auto& d = rec.Page("dialog");
  rec.desktop.Open(w, Layer::kWindow);
  rec.desktop.Open(d, Layer::kDialog);
  rec.journal.clear();
  EXPECT_EQ(rec.desktop.SendDesktopEvent("NET_LOST", {}, {}), 0);
  EXPECT_EQ(rec.journal, (Journal{"dialog: desktop NET_LOST", "window: desktop NET_LOST"}));
  rec.scripts["dialog"]->desktop_events_ = 1;
  rec.journal.clear();
  EXPECT_EQ(rec.desktop.SendDesktopEvent("NET_LOST", {}, {}), 1);
  EXPECT_EQ(rec.journal, Journal{"dialog: desktop NET_LOST"});
}

TEST(UiDesktop, PackagesInitControlsBeforeTheirPageAndRecordUnknownNames) {
  RecordingDesktop rec;
  rec.desktop.RegisterPackage("ui/pool", [&](engine::ui::Desktop&) {
    auto& page = rec.Page("menu");
    auto& row = RecordingDesktop::Add(page.RootWidget(), "row", "pass", {}, {});
    RecordingDesktop::Add(row, "cell", "pass", {}, {});
    RecordingDesktop::Add(row, "odd", "no_such_script", {}, {});
  });
  EXPECT_TRUE(rec.desktop.LoadPackage("ui/pool"));
  EXPECT_EQ(rec.journal, (Journal{"cell: init 0", "row: init 2", "menu: init"}));
  EXPECT_FALSE(rec.desktop.LoadPackage("ui/none"));
  EXPECT_EQ(rec.desktop.GetPage("nowhere"), nullptr);
  rec.desktop.AddPage("lone", "no_page_script");
  EXPECT_EQ(rec.desktop.Problems(),
            (std::vector<std::string>{"control script no_such_script", "package ui/none",
                                      "page nowhere", "page script no_page_script"}));
}

TEST(UiDesktop, TextsComeFromTheLanguageTableAndAMissingIdIsRecorded) {
  const engine::TempFolder scratch;
  const std::filesystem::path root = scratch.path();
  std::filesystem::create_directories(root / "lang");
  std::filesystem::create_directories(root / "ui");
  for (const char* shared : {"theme.xml", "animations.xml", "components.xml"})
    std::filesystem::copy_file(std::filesystem::path(BAIZE_ASSETS) / "ui" / shared,
                               root / "ui" / shared);
  std::ofstream(root / "lang" / "chs.json") << R"({"txt_yes": "是"})";
  engine::ui::Desktop desktop("desktop", "chs");
  desktop.SetAssets(root);
  EXPECT_EQ(desktop.Text("txt_yes"), "是");
  auto& page = desktop.AddPage("p", std::make_unique<platform::PageScript>());
  auto& label = page.RootWidget().AddChild("label");
  label.SetTextId("txt_no");
  EXPECT_EQ(label.Text(), "txt_no");
  EXPECT_EQ(desktop.Problems(), std::vector<std::string>{"text txt_no"});

  engine::ui::Desktop english("desktop", "fr");
  english.SetAssets(root);
  ASSERT_EQ(english.Problems().size(), 1U);
  EXPECT_NE(english.Problems()[0].find("fr.json"), std::string::npos);
}

TEST(UiDesktop, TheShippedLanguageTablesHoldTheSameIds) {
  engine::ui::TextTable en, chs;
  const std::filesystem::path lang = std::filesystem::path(BAIZE_ASSETS) / "lang";
  ASSERT_EQ(en.Load(lang / "en.json"), std::nullopt);
  ASSERT_EQ(chs.Load(lang / "chs.json"), std::nullopt);
  EXPECT_EQ(en.Ids(), chs.Ids());
  EXPECT_FALSE(en.Ids().empty());
}

TEST(UiDesktop, AnchorsHoldControlsToTheScreenEdgesAtAnySize) {
  RecordingDesktop rec;
  auto& page = rec.Page("p");
  auto& corner = RecordingDesktop::Add(page.RootWidget(), "corner", "", {}, {100, 50});
  corner.SetAnchor({1, 1}, {-50, -25});  // top right, inside the edge
  auto& centre = RecordingDesktop::Add(page.RootWidget(), "centre", "", {0, 0}, {100, 50});
  EXPECT_EQ(corner.ScreenPosition(), (platform::Vec2{1230, 695}));

  rec.desktop.SetScreenSize({800, 480});  // 0.625 screen units per client unit
  EXPECT_EQ(corner.ScreenPosition(), (platform::Vec2{800 - 50 * 0.625, 480 - 25 * 0.625}));
  EXPECT_EQ(centre.ScreenPosition(), (platform::Vec2{400, 240}));
  EXPECT_EQ(centre.ScreenSize(), (platform::Vec2{62.5, 31.25}));

  rec.desktop.SetScreenSize({1024, 768});  // narrower: the layout grows taller
  EXPECT_EQ(page.RootWidget().ClientSize(), (platform::Vec2{1280, 960}));
  EXPECT_EQ(corner.ScreenPosition(), (platform::Vec2{1024 - 40, 768 - 20}));
}

}  // namespace
}  // namespace ui_test
