/*
 * Loads ui packages from disk and checks the pages built from their XML, along with the problems
 * recorded on the way. One test reads the shipped assets; the others write a single page file into
 * a scratch folder that is otherwise made of shipped files. Scripts have to be registered before a
 * package is loaded, because the load looks them up by name and records those it cannot find.
 * Problem texts are compared with file and line, so the line breaks inside the XML strings matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/temp_folder.h"
#include "engine/ui/ui_recorders.h"

namespace ui_test {
namespace {

using platform::Layer;

// Registers recording scripts under the names the page files use, so that controls and pages built
// from XML write to the same journal as those built in code.
class UiLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.desktop.RegisterControlScript(
        "button", [this] { return std::make_unique<RecordingControl>(rec.journal, true); });
    for (const char* page : {"exit", "pop_moregame", "broken"}) {
      // The factory runs later, during a load. It copies the pointer "page", which stays good
      // because it points to a string literal, and keeps a raw pointer to the script before
      // ownership passes to the desktop.
      rec.desktop.RegisterPageScript(page, [this, page] {
        auto script = std::make_unique<RecordingPage>(rec.journal, page, 0);
        rec.scripts[page] = script.get();
        return script;
      });
    }
  }
  // A scratch assets folder that shares the shipped theme, animations and components.
  std::filesystem::path Scratch(const std::string& page_file, const std::string& text) {
    const std::filesystem::path root = scratch_.path();
    // The old folders go first, as copy_file fails when its target already exists.
    std::filesystem::remove_all(root / "ui");
    std::filesystem::remove_all(root / "lang");
    std::filesystem::create_directories(root / "ui" / "pack");
    std::filesystem::create_directories(root / "lang" / "en");
    for (const char* shared : {"theme.xml", "animations.xml", "components.xml"})
      std::filesystem::copy_file(std::filesystem::path(BAIZE_ASSETS) / "ui" / shared,
                                 root / "ui" / shared);
    // The recording desktop speaks "en", so that is the one language it needs. Without the
    // recursive option this copies the files of the folder but not its subfolders.
    std::filesystem::copy(std::filesystem::path(BAIZE_ASSETS) / "lang" / "en",
                          root / "lang" / "en");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned.
    std::ofstream(root / "ui" / "pack" / page_file) << text;
    return root;
  }

  RecordingDesktop rec;
  engine::TempFolder scratch_;  // each test its own, so that tests may run side by side
};

TEST_F(UiLayout, TheShippedPackagesLoadCleanAndBuildTheDialogFromItsComponent) {
  rec.desktop.SetAssets(BAIZE_ASSETS);
  ASSERT_TRUE(rec.desktop.LoadPackage("ui/pool"));
  ASSERT_TRUE(rec.desktop.LoadPackage("ui/adpop/moregame"));
  // The page and control scripts are the game's, not registered here (the game's own test of
  // every page finds them); everything else must be found.
  std::vector<std::string> problems = rec.desktop.Problems();
  // Drops just the two kinds of script fault: "page script x" at the start of an entry, and
  // "file:line: control script x" anywhere in it. An entry such as "file:3: style loud" stays and
  // fails the test.
  std::erase_if(problems, [](const std::string& p) {
    return p.starts_with("page script ") || p.find(": control script ") != std::string::npos;
  });
  EXPECT_EQ(problems, std::vector<std::string>{});
  ASSERT_TRUE(rec.desktop.HasPage("pop_pic"));

  platform::Page& exit = *rec.desktop.GetPage("exit");
  platform::Control& frame = *exit.Root().DirectChild("dialog");
  EXPECT_EQ(frame.ClientSize(), (platform::Vec2{560, 320})) << "the page's own size";
  EXPECT_EQ(frame.FindChild("txt_title")->Text(), "Leaving?");
  // The page's controls sit in the frame's slot, next to its own.
  platform::Control* yes = frame.DirectChild("btn_sureleave_1");
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->Text(), "Leave");
  EXPECT_NE(yes->Script(), nullptr);
  EXPECT_EQ(yes->ClientSize(), (platform::Vec2{240, 72}));             // from its style
  // Positions count from the centre of the parent, and the frame is 320 high, so its bottom edge
  // is at -160. The button's centre is at -96, and its 72 units of height span -132 to -60.
  EXPECT_EQ(yes->ClientPosition(), (platform::Vec2{128, -160 + 64}));  // bottom of the frame
  const auto& look = static_cast<engine::ui::Widget*>(yes)->Look();
  EXPECT_EQ(look.skin, "main");
  const auto& no = static_cast<engine::ui::Widget&>(*frame.DirectChild("btn_close_quitgame_2"));
  EXPECT_EQ(no.Look().skin, "quiet");  // the element's style over the component's
  EXPECT_NE(yes->LayoutId(), no.LayoutId());

  // The controls were initialised before the page, once.
  const auto page_init = std::find(rec.journal.begin(), rec.journal.end(), "exit: init");
  // The iterator splits the journal into before and after the page's init, so it has to be valid
  // for the counts below. One entry before and none after prove both the order and that it
  // happened once.
  ASSERT_NE(page_init, rec.journal.end());
  EXPECT_EQ(std::count(rec.journal.begin(), rec.journal.end(), "exit: init"), 1);
  EXPECT_EQ(std::count(page_init, rec.journal.end(), "btn_sureleave_1: init 0"), 0);
  EXPECT_EQ(std::count(rec.journal.begin(), page_init, "btn_sureleave_1: init 0"), 1);
  EXPECT_EQ(rec.desktop.Context().Animations().at("ani_active").Duration(), 0.2);
}

TEST_F(UiLayout, ADialogWithoutASizeTakesTheComponentsFallback) {
  rec.desktop.SetAssets(
      Scratch("plain.xml", R"(<page name="plain" use="dialog" title="txt_ok"/>)"));
  ASSERT_TRUE(rec.desktop.LoadPackage("ui/pack"));
  // The same component gave 560 by 320 to the page "exit", which sets a size; with none on the
  // page element its own 720 by 480 applies.
  const platform::Control* frame = rec.desktop.GetPage("plain")->Root().DirectChild("dialog");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->ClientSize(), (platform::Vec2{720, 480}));
}

TEST_F(UiLayout, ABrokenFileIsNamedWithItsLine) {
  rec.desktop.SetAssets(Scratch("broken.xml", "<page name=\"broken\">\n  <control\n</page>\n"));
  // The load still succeeds: a file that cannot be parsed is recorded, and the package as a whole
  // is not refused.
  EXPECT_TRUE(rec.desktop.LoadPackage("ui/pack"));
  ASSERT_EQ(rec.desktop.Problems().size(), 1U);
  EXPECT_NE(rec.desktop.Problems()[0].find("broken.xml:3"), std::string::npos)
      << rec.desktop.Problems()[0];
  EXPECT_FALSE(rec.desktop.HasPage("broken"));
}

TEST_F(UiLayout, UnknownNamesAreRecordedWithTheirLineAndLeftOut) {
  rec.desktop.SetAssets(Scratch("broken.xml", R"(<page name="broken">
  <control name="a" script="nonesuch"/>
  <control name="b" style="loud" symbol="no_symbol" text="no_text" anchor="upstairs"/>
  <gadget name="c"/>
  <control name="d" colour="red" size="12"/>
  <properties m_nextwindow="mainmenu" delay="2.5"/>
</page>
)"));
  ASSERT_TRUE(rec.desktop.LoadPackage("ui/pack"));
  EXPECT_EQ(rec.desktop.Problems(),
            (std::vector<std::string>{
                "broken.xml:2: control script nonesuch", "broken.xml:3: style loud",
                "broken.xml:3: anchor upstairs", "broken.xml:3: symbol no_symbol", "text no_text",
                "broken.xml:4: component gadget", "broken.xml:5: unknown attribute colour",
                "broken.xml:5: size is no pair of numbers: 12"}));
  platform::Page& page = *rec.desktop.GetPage("broken");
  // A bad attribute costs the control that attribute only: "a" exists without a script and "b"
  // without a symbol. An unknown element such as "gadget" is left out altogether.
  EXPECT_EQ(page.Root().DirectChild("a")->Script(), nullptr);
  EXPECT_EQ(page.Root().DirectChild("c"), nullptr);
  EXPECT_EQ(page.Root().DirectChild("b")->Symbol(), "");
  EXPECT_EQ(page.Properties().Find("m_nextwindow")->AsString(), "mainmenu");
  // Properties are written as text, yet this one can be read as a number.
  EXPECT_EQ(page.Properties().Find("delay")->AsNumber(), 2.5);
}

}  // namespace
}  // namespace ui_test
