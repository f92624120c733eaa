/*
 * Checks which pages stand on the window and dialog layers, what they are told as they open and
 * close, how their controls are dimmed, pressed and animated, and how seconds become clock texts.
 * The PageManager tests get a fresh host each, so no open page or log line passes from one test to
 * the next. They act through the manager and read the result from the host's recorded pages, from
 * the widgets and from the log. The TimeText tests call the formatters directly, and only the last
 * of them builds a host.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "support/test_host.h"

namespace game {
namespace {

using platform::Layer;
using platform::Rgba;
using platform::Value;

constexpr Rgba kFull{1, 1, 1, 1};
// Alpha stays 1: a dimmed control gets darker, not more transparent.
constexpr Rgba kDark{0.3, 0.3, 0.3, 1};

class PageManager : public ::testing::Test {
 protected:
  void SetUp() override { host.game.Init(); }

  // Neither the page nor the cast is checked, so the name must be of a page the host's desktop has
  // and its root must be an engine widget.
  engine::ui::Widget& Root(const std::string& page) {
    return static_cast<engine::ui::Widget&>(host.desktop.GetPage(page)->Root());
  }
  // A child control of a page's root.
  engine::ui::Widget& AddControl(const std::string& page, const std::string& name) {
    return static_cast<engine::ui::Widget&>(Root(page).AddChild(name));
  }

  test::TestHost host;
  // Refers into host, so it has to be declared after it: members are initialised in the order they
  // are declared.
  Ui& ui = host.game.ui;
};

TEST_F(PageManager, OpenParametersReachSetTypeBeforeThePageOpens) {
  ui.OpenDialog("iapshop", 2.0, true);
  // The whole list is compared, so an extra call fails the test as surely as EventActive before
  // SetType.
  EXPECT_EQ(host.Page("iapshop").protocol, (std::vector<std::string>{"SetType", "EventActive"}));
  EXPECT_EQ(host.Page("iapshop").set_types.back(), (std::pair<Value, Value>{2.0, true}));
  EXPECT_EQ(host.OpenNames(Layer::kDialog), std::vector<std::string>{"iapshop"});

  ui.OpenDialog("exit");
  // Without parameters SetType is not called at all, not even with empty values.
  EXPECT_EQ(host.Page("exit").protocol, std::vector<std::string>{"EventActive"});

  // False is a parameter; absent is not.
  ui.OpenWindow("mainmenu", false);
  EXPECT_EQ(host.Page("mainmenu").set_types.back(), (std::pair<Value, Value>{false, Value{}}));

  // The same page may stand on either layer, by the caller's choice.
  ui.OpenWindow("iapshop", 1.0);
  // The shop was open as a dialog; opening it as a window moves it, so it must also be gone from
  // the dialog list.
  EXPECT_EQ(host.OpenNames(Layer::kWindow), (std::vector<std::string>{"mainmenu", "iapshop"}));
  EXPECT_EQ(host.OpenNames(Layer::kDialog), std::vector<std::string>{"exit"});
}

TEST_F(PageManager, NoticeStripStaysOnTopAndSurvivesCloseAll) {
  ui.OpenWindow("mainmenu");
  // Opening another window does not bring the strip up; it has to be opened itself.
  EXPECT_EQ(host.Page("notice").activations, 0);

  // Opened before gamemodel and minigames, yet expected last in the window list, above both.
  ui.OpenWindow("notice");
  ui.OpenWindow("gamemodel");
  ui.OpenDialog("info");
  ui.OpenWindow("minigames", 1.0);
  ui.OpenDialog("getbox", 1.0, 50.0);
  EXPECT_EQ(host.OpenNames(Layer::kWindow),
            (std::vector<std::string>{"mainmenu", "gamemodel", "minigames", "notice"}));

  ui.CloseAll();
  EXPECT_EQ(host.OpenNames(Layer::kWindow), std::vector<std::string>{"notice"});
  EXPECT_TRUE(host.OpenNames(Layer::kDialog).empty());
  // CloseAll has to leave the strip alone; closing and reopening it would give the same list but
  // count a deactivation here.
  EXPECT_EQ(host.Page("notice").deactivations, 0);
  for (const char* page : {"mainmenu", "gamemodel", "minigames", "info", "getbox"}) {
    EXPECT_EQ(host.Page(page).deactivations, 1) << page;
  }
}

TEST_F(PageManager, IsOpenSeesBothLayers) {
  ui.OpenDialog("iapshop", 4.0);
  ui.OpenWindow("gamemodel");
  EXPECT_TRUE(ui.IsOpen("iapshop"));
  EXPECT_TRUE(ui.IsOpen("gamemodel"));
  EXPECT_FALSE(ui.IsOpen("mainmenu"));
  // Close takes just the name and finds the page on either layer: this one is a dialog, the next a
  // window.
  ui.Close("iapshop");
  ui.Close("gamemodel");
  EXPECT_FALSE(ui.IsOpen("iapshop"));
  EXPECT_FALSE(ui.IsOpen("gamemodel"));
  EXPECT_EQ(host.Page("iapshop").deactivations, 1);
  // Asking after a page the packages lack is no request for it.
  EXPECT_FALSE(ui.IsOpen("no_such_page"));
  // Other problems may be on the list; only one that names this page fails the test.
  for (const std::string& problem : host.desktop.Context().Problems())
    EXPECT_EQ(problem.find("no_such_page"), std::string::npos) << problem;
}

TEST_F(PageManager, EnablePageDimsOnlyWhenAskedAndLogsTheCurrentPage) {
  engine::ui::Widget& button = AddControl("mainmenu", "btn_start");
  ui.SetCurPage("mainmenu");
  EXPECT_EQ(ui.GetCurPage(), &host.Page("mainmenu"));

  ui.EnablePage(false, true);
  EXPECT_FALSE(button.IsInputEnabled());
  EXPECT_FALSE(Root("mainmenu").IsInputEnabled());
  EXPECT_EQ(button.Tint(), kDark);
  EXPECT_TRUE(host.log.Has("ui:EnablePage:false:mainmenu"));

  // The tint goes back to full although the second argument is false, so enabling undoes an
  // earlier dimming without being asked.
  ui.EnablePage(true, false);
  EXPECT_TRUE(button.IsInputEnabled());
  EXPECT_EQ(button.Tint(), kFull);
  EXPECT_TRUE(host.log.Has("ui:EnablePage:true:mainmenu"));

  // Input and tint are separate: the button refuses input here and still looks enabled.
  ui.EnablePage(false, false);
  EXPECT_FALSE(button.IsInputEnabled());
  EXPECT_EQ(button.Tint(), kFull);

  // Emptied so that the check for EnablePage below sees only what the call by name writes.
  host.log.lines.clear();
  ui.EnablePageByName("gamemodel", false, true);
  EXPECT_FALSE(Root("gamemodel").IsInputEnabled());
  EXPECT_EQ(Root("gamemodel").Tint(), kDark);
  EXPECT_FALSE(host.log.Has("EnablePage"));
  EXPECT_FALSE(button.IsInputEnabled());  // the current page is left as it was
}

TEST_F(PageManager, ButtonsOfTheCurrentPage) {
  engine::ui::Widget& button = AddControl("mainmenu", "btn_start");
  engine::ui::Widget& label = AddControl("mainmenu", "txt_title");
  int presses = 0;
  button.SetPressHandler([&] {
    ++presses;
    return true;
  });
  // EnableButton, ShowButton and PlayAnimation name only a control and look for it on this page;
  // PressButton is given its page.
  ui.SetCurPage("mainmenu");

  ui.EnableButton("btn_start", false);
  EXPECT_FALSE(button.IsInputEnabled());
  EXPECT_EQ(button.Tint(), kDark);
  ui.EnableButton("btn_start", true);
  EXPECT_TRUE(button.IsInputEnabled());
  EXPECT_EQ(button.Tint(), kFull);

  ui.ShowButton("btn_start", false);
  EXPECT_FALSE(button.IsVisible());
  // The button is still hidden from the line before, so this also checks that playing an animation
  // shows its control.
  ui.PlayAnimation("btn_start", "ani_shake", true);
  EXPECT_TRUE(button.IsVisible());
  EXPECT_EQ(button.Animation(), "ani_shake");
  EXPECT_TRUE(button.AnimationLoops());

  ui.PressButton("mainmenu", "btn_start");
  EXPECT_EQ(presses, 1);
  ui.PressButtonObj(label);
  EXPECT_TRUE(host.log.Has("txt_title is no button"));
}

TEST_F(PageManager, PointingHandIsMadeOnceAndOnlyHiddenWhenStopped) {
  // Gives the hand page a child, so the test can see that the hand on the button comes with its
  // children.
  AddControl("ani_hand", "img_hand");
  engine::ui::Widget& button = AddControl("mainmenu", "btn_start");

  ui.PlayHandAnimOn("mainmenu", "btn_start");
  // The repeat must reuse the first hand; a second one would make the child count 2.
  ui.PlayHandAnimOn("mainmenu", "btn_start");
  ASSERT_EQ(button.Children().size(), 1U);
  // This reference is used to the end of the test, which holds only because stopping hides the
  // hand and does not remove it.
  const engine::ui::Widget& hand = *button.Children().front();
  EXPECT_EQ(hand.Name(), "ani_hand");
  ASSERT_EQ(hand.Children().size(), 1U);
  EXPECT_EQ(hand.Children().front()->Name(), "img_hand");
  EXPECT_EQ(hand.Animation(), "ani_hand");
  EXPECT_TRUE(hand.AnimationLoops());
  EXPECT_TRUE(hand.IsVisible());

  ui.StopHandAnim("mainmenu", "btn_start");
  EXPECT_FALSE(hand.IsVisible());
  ASSERT_EQ(button.Children().size(), 1U);

  ui.PlayAnimationObject(button);
  EXPECT_TRUE(hand.IsVisible());
  ui.StopHandAnimOnObject(button);
  EXPECT_FALSE(hand.IsVisible());
  EXPECT_EQ(button.Children().size(), 1U);
}

TEST_F(PageManager, NoticesReachTheStripWhetherItIsOpenOrNot) {
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { ui.AddNoticeABeatB("Ada", "Bo", true, false); }, "ABeatB Ada Bo"},
      {[&] { ui.AddNoticeABeatBFinal("Ada", "Bo"); }, "ABeatBFinal Ada Bo"},
      {[&] { ui.AddNoticeAGetRank("Ada", 3); }, "AGetRank Ada 3"},
      {[&] {
         ui.AddNotice("notice_win", Rgba{1, 0, 0, 1});
       },
       "Notice notice_win"},
      {[&] { ui.AddNoticeText("hello"); }, "NoticeText hello"},
      {[&] { ui.AddNoticeGetCue("Ada", "cue_40"); }, "GetCue Ada cue_40"},
      {[&] { ui.AddNoticeMaintain(15); }, "Maintain 15"},
  };
  std::vector<std::string> expected;
  for (const auto& [call, line] : cases) {
    call();
    // Collected in call order, so the comparison below checks the order of the notices as well as
    // their text.
    expected.push_back(line);
  }
  EXPECT_EQ(host.Page("notice").calls, expected);
  // The notices were delivered to a closed page, and delivering them did not open it.
  EXPECT_FALSE(ui.IsOpen("notice"));

  ui.OpenWindow("notice");
  ui.AddNoticeText("again");
  EXPECT_EQ(host.Page("notice").calls.back(), "NoticeText again");
}

TEST(TimeText, EveryPartIsRoundedDown) {
  struct Case {
    std::function<std::string(double)> text;
    double seconds;
    const char* shown;
  };
  // 1.15 is stored slightly below its decimal value, so plainly cutting 1.15 * 100 would show 14
  // hundredths; 15 is expected. Yet 59.9999999999 must stay at 99, so any allowance for such error
  // has to be tiny. 754.321 is 12 minutes, 34 seconds and 32 hundredths.
  const Case cases[] = {
      {TimeToString, 75.5, "01:15:50"},
      {TimeToString, 9.05, "00:09:05"},
      {TimeToString, 1.15, "00:01:15"},
      {TimeToString, 0, "00:00:00"},
      {TimeToString, 59.999, "00:59:99"},
      {TimeToString, 59.9999999999, "00:59:99"},
      {TimeToString, 754.321, "12:34:32"},
      {TimeToStringNoMs, 75.5, "1:15"},
      {TimeToStringNoMs, 5.99, "0:05"},
      {TimeToStringNoMs, 600, "10:00"},
      {DurationToString, 3725, "1:02:05"},
      {DurationToString, 180, "0:03:00"},
      {DurationToString, 0, "0:00:00"},
      {DurationToString, 86399.9, "23:59:59"},
      {DurationToString, 90000, "25:00:00"},
      // A counter one frame past zero shows zero.
      {TimeToString, -0.5, "00:00:00"},
      {DurationToString, -0.5, "0:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text(c.seconds), c.shown) << c.seconds;
}

TEST(TimeText, DurationSplitsIntoDaysHoursMinutesSeconds) {
  EXPECT_EQ(DurationToDHMS(86400 + 3600 + 60 + 1), (Duration{1, 1, 1, 1}));
  EXPECT_EQ(DurationToDHMS(86399.5), (Duration{0, 23, 59, 59}));
  // Days are the largest part, so thirty of them stay 30 and do not carry over.
  EXPECT_EQ(DurationToDHMS(30 * 86400), (Duration{30, 0, 0, 0}));
  EXPECT_EQ(DurationToDHMS(0), Duration{});
  EXPECT_EQ(DurationToDHMS(-0.5), Duration{});
}

TEST(TimeText, ThePageManagerKeepsTheLastText) {
  test::TestHost host;
  Ui& ui = host.game.ui;
  EXPECT_EQ(ui.TimeToString(75.5), "01:15:50");
  // One member holds the last text of either formatter, so the next conversion overwrites this
  // one.
  EXPECT_EQ(ui.m_string, "01:15:50");
  EXPECT_EQ(ui.DurationToString(3725), "1:02:05");
  EXPECT_EQ(ui.m_string, "1:02:05");
}

}  // namespace
}  // namespace game
