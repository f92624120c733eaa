/*
 * Drives whole desktops through their public calls and checks the outcome in two places: the
 * journal the recording scripts write, and the list of problems a desktop keeps. A test makes its
 * pages first, opens them on layers, then sends updates, events or screen sizes and compares the
 * exact order of entries. Faults such as an unknown name or a broken language file are expected to
 * be recorded as text while the desktop carries on. The language tests build a desktop of their
 * own over a scratch folder, or read the shipped files directly.
 */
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
  // The list runs back to front. Opening "a" a second time moves it behind "b" in the list, which
  // is on top, and does not enter it twice.
  EXPECT_EQ(rec.desktop.OpenPages(Layer::kWindow), (std::vector<platform::Page*>{&b, &a}));
  // The controls hear it first, so that the page fills them afterwards.
  EXPECT_EQ(rec.journal,
            (Journal{"row: active", "a: active", "b: active", "row: active", "a: active"}));
  rec.journal.clear();
  rec.desktop.Close(a);
  // Closing a page that is already closed is silent: the two calls leave one "deactive" entry.
  rec.desktop.Close(a);
  EXPECT_EQ(rec.journal, Journal{"a: deactive"});
}

TEST(UiDesktop, PagesOpenedAndClosedInsideUpdateAreNeitherSkippedTwiceNorUpdatedClosed) {
  RecordingDesktop rec;
  auto& a = rec.Page("a");
  auto& b = rec.Page("b");
  auto& c = rec.Page("c");
  int b_updates = 0, c_updates = 0;
  // The hook changes the set of open pages while the desktop is walking it. Page "a" was opened
  // first and has to be updated before "b", or "b" would count an update before it is closed.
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
  // In the second frame the hook of "a" opens "c" once more. Being raised again during the walk
  // must neither cost "c" its update nor give it two.
  EXPECT_EQ(c_updates, 1);
}

TEST(UiDesktop, DesktopEventsGoTopFirstUntilOneIsHandled) {
  RecordingDesktop rec;
  auto& w = rec.Page("window");
  auto& d = rec.Page("dialog");
  rec.desktop.Open(w, Layer::kWindow);
  rec.desktop.Open(d, Layer::kDialog);
  rec.journal.clear();
  // The scripts answer 0 by default, so the event passes the dialog, reaches the window and comes
  // back as 0, handled by nobody.
  EXPECT_EQ(rec.desktop.SendDesktopEvent("NET_LOST", {}, {}), 0);
  EXPECT_EQ(rec.journal, (Journal{"dialog: desktop NET_LOST", "window: desktop NET_LOST"}));
  rec.scripts["dialog"]->desktop_events_ = 1;
  rec.journal.clear();
  EXPECT_EQ(rec.desktop.SendDesktopEvent("NET_LOST", {}, {}), 1);
  EXPECT_EQ(rec.journal, Journal{"dialog: desktop NET_LOST"});
}

TEST(UiDesktop, PackagesInitControlsBeforeTheirPageAndRecordUnknownNames) {
  RecordingDesktop rec;
  // The builder runs inside LoadPackage, not here. It captures the recorder by reference, so the
  // recorder has to outlive the load.
  rec.desktop.RegisterPackage("ui/pool", [&](engine::ui::Desktop&) {
    auto& page = rec.Page("menu");
    auto& row = RecordingDesktop::Add(page.RootWidget(), "row", "pass", {}, {});
    RecordingDesktop::Add(row, "cell", "pass", {}, {});
    RecordingDesktop::Add(row, "odd", "no_such_script", {}, {});
  });
  EXPECT_TRUE(rec.desktop.LoadPackage("ui/pool"));
  // Children come before their parent and the page comes last. The row counts 2 children because
  // "odd" is built even though its script is unknown; having no script, it writes no entry of its
  // own.
  EXPECT_EQ(rec.journal, (Journal{"cell: init 0", "row: init 2", "menu: init"}));
  EXPECT_FALSE(rec.desktop.LoadPackage("ui/none"));
  EXPECT_EQ(rec.desktop.GetPage("nowhere"), nullptr);
  rec.desktop.AddPage("lone", "no_page_script");
  // One entry for each of the four faults, in the order in which the calls above met them.
  EXPECT_EQ(rec.desktop.Problems(),
            (std::vector<std::string>{"control script no_such_script", "package ui/none",
                                      "page nowhere", "page script no_page_script"}));
}

TEST(UiDesktop, TextsComeFromTheLanguageFilesAndEveryFaultOfThemIsRecorded) {
  const engine::TempFolder scratch;
  const std::filesystem::path root = scratch.path();
  std::filesystem::create_directories(root / "lang" / "chs");
  std::filesystem::create_directories(root / "ui");
  // The problems are counted exactly below, so the scratch folder gets the shared ui files too and
  // only the language files are at fault.
  for (const char* shared : {"theme.xml", "animations.xml", "components.xml"})
    std::filesystem::copy_file(std::filesystem::path(BAIZE_ASSETS) / "ui" / shared,
                               root / "ui" / shared);
  // Both this file and the next give txt_go. The files are taken in order of name, so a_menu.json
  // wins with "走" and the fault is booked against b_match.json.
  std::ofstream(root / "lang" / "chs" / "a_menu.json") << R"({"txt_yes": "是", "txt_go": "走"})";
  std::ofstream(root / "lang" / "chs" / "b_match.json") << R"({"txt_go": "出发", "txt_pot": "进"})";
  std::ofstream(root / "lang" / "chs" / "c_broken.json") << R"({"txt_no": )";
  // The extension decides what is read: this file adds no third problem.
  std::ofstream(root / "lang" / "chs" / "notes.txt") << "not a language file";
  engine::ui::Desktop desktop("desktop", "chs");
  desktop.SetAssets(root);
  EXPECT_EQ(desktop.Text("txt_yes"), "是");
  EXPECT_EQ(desktop.Text("txt_pot"), "进") << "every file of the folder";
  EXPECT_EQ(desktop.Text("txt_go"), "走") << "the first file that gives an id wins";
  // A copy, so the lookup of a missing text further down cannot change what is checked here.
  const std::vector<std::string> problems = desktop.Problems();
  ASSERT_EQ(problems.size(), 2U);
  EXPECT_EQ(problems[0], "texts b_match.json: txt_go is given in a_menu.json too");
  EXPECT_NE(problems[1].find("c_broken.json: not a JSON object"), std::string::npos);

  auto& page = desktop.AddPage("p", std::make_unique<platform::PageScript>());
  auto& label = page.RootWidget().AddChild("label");
  // Only the broken file mentions txt_no, so no table has it. The label then shows the id itself,
  // and the miss goes to the end of the problem list.
  label.SetTextId("txt_no");
  EXPECT_EQ(label.Text(), "txt_no");
  EXPECT_EQ(desktop.Problems().back(), "text txt_no");

  engine::ui::Desktop french("desktop", "fr");
  french.SetAssets(root);
  ASSERT_EQ(french.Problems().size(), 1U);
  EXPECT_NE(french.Problems()[0].find("no language files"), std::string::npos);
}

TEST(UiDesktop, TheShippedLanguagesHoldTheSameIdsFileByFile) {
  const std::filesystem::path lang = std::filesystem::path(BAIZE_ASSETS) / "lang";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(lang / "en"))
    files.push_back(entry.path().filename().string());
  // Without this an empty folder would pass, since the loop below would check nothing.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    engine::ui::TextTable en, chs;
    ASSERT_EQ(en.Load(lang / "en" / file), std::nullopt) << file;
    ASSERT_EQ(chs.Load(lang / "chs" / file), std::nullopt) << file;
    EXPECT_EQ(en.Ids(), chs.Ids()) << file;
  }
  // The loop walks the English names, so it cannot see a file that only the Chinese folder has.
  // Comparing the ids of both whole folders catches the ids such a file would add.
  engine::ui::TextTable en, chs;
  EXPECT_EQ(en.LoadFolder(lang / "en"), std::vector<std::string>{});
  EXPECT_EQ(chs.LoadFolder(lang / "chs"), std::vector<std::string>{});
  EXPECT_EQ(en.Ids(), chs.Ids()) << "no file of one language missing from the other";
}

TEST(UiDesktop, AnchorsHoldControlsToTheScreenEdgesAtAnySize) {
  RecordingDesktop rec;
  auto& page = rec.Page("p");
  auto& corner = RecordingDesktop::Add(page.RootWidget(), "corner", "", {}, {100, 50});
  // The offset is half the control's own size, so its corner touches the screen corner. On the
  // 1280 by 720 screen the centre is at 1280 - 50 = 1230 and 720 - 25 = 695; screen y grows
  // upwards.
  corner.SetAnchor({1, 1}, {-50, -25});  // top right, inside the edge
  auto& centre = RecordingDesktop::Add(page.RootWidget(), "centre", "", {0, 0}, {100, 50});
  EXPECT_EQ(corner.ScreenPosition(), (platform::Vec2{1230, 695}));

  // The smaller ratio sets the scale: 800 / 1280 is 0.625 and 480 / 720 is about 0.667. The anchor
  // stays on the real screen edge while offset and size shrink with the scale.
  rec.desktop.SetScreenSize({800, 480});  // 0.625 screen units per client unit
  EXPECT_EQ(corner.ScreenPosition(), (platform::Vec2{800 - 50 * 0.625, 480 - 25 * 0.625}));
  EXPECT_EQ(centre.ScreenPosition(), (platform::Vec2{400, 240}));
  EXPECT_EQ(centre.ScreenSize(), (platform::Vec2{62.5, 31.25}));

  // Here 1024 / 1280 gives 0.8, and 768 / 0.8 is 960 client units of height. The offset becomes 50
  // * 0.8 = 40 and 25 * 0.8 = 20.
  rec.desktop.SetScreenSize({1024, 768});  // narrower: the layout grows taller
  EXPECT_EQ(page.RootWidget().ClientSize(), (platform::Vec2{1280, 960}));
  EXPECT_EQ(corner.ScreenPosition(), (platform::Vec2{1024 - 40, 768 - 20}));
}

}  // namespace
}  // namespace ui_test
