/*
 * Drives the button widgets with simulated touches and direct calls, and checks the symbol shown,
 * the events in the page's journal, sounds, animations and captured fingers. Real Button,
 * SteerButton and ListButton scripts are bound to fake controls, so an event runs through the
 * widget's own code and its effects are read back from the fake. The list-button tests add a real
 * KineticList and follow a drag as it passes from the row to the list.
 */
#include "game/ui/controls/button.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/controls/kinetic_list.h"
#include "widget_fixture.h"

namespace {

using game::Button;
using game::ListButton;
using game::SteerButton;
using test::FakeTouches;
using test::FakeUiControl;
using test::Number;

platform::Tree Look() {
  return platform::Tree::Object{{"normal", "btn_n"}, {"press", "btn_p"}};
}

// A 100 by 40 button centred at (0, 0) on a page root.
class ControlButtonTest : public ::testing::Test {
 protected:
  ControlButtonTest() : touches(page) {}

  Button& MakeButton(platform::Tree properties) {
    FakeUiControl& c = page.Add("btn_ok", 12, {100, 40});
    return c.Bind<Button>([&] { return std::make_unique<Button>(fx.services, properties); });
  }

  // Members are built in this order and destroyed in reverse: `touches` needs a finished `page`,
  // and `fx` outlives the controls whose scripts were made with its services.
  test::WidgetFixture fx;
  FakeUiControl page{"page"};
  FakeTouches touches;
};

TEST_F(ControlButtonTest, SlidingOffAndBackOnClicksOnceWithTheLayoutId) {
  MakeButton(Look());
  FakeUiControl& c = page.ChildAt(0);
  EXPECT_EQ(c.symbol, "btn_n");
  touches.Begin(c, 1, 0, 0);
  EXPECT_EQ(c.symbol, "btn_p");
  // x = 200 is well beyond the half width of 50, so the look returns to normal while the finger is
  // still down; (10, 5) is inside again, and a release there counts as the click.
  touches.Move(1, 200, 0);
  EXPECT_EQ(c.symbol, "btn_n");
  touches.Move(1, 10, 5);
  EXPECT_EQ(c.symbol, "btn_p");
  EXPECT_EQ(touches.End(1, 10, 5), 1);
  const auto clicks = page.Journal().Raised("BN_CLICK");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].from, "btn_ok");
  EXPECT_EQ(Number(clicks[0].p0), 12);
  EXPECT_EQ(Number(clicks[0].p1), 0);
  EXPECT_EQ(c.symbol, "btn_n");
  EXPECT_TRUE(c.captures.empty());
}

TEST_F(ControlButtonTest, ReleaseOutsideSendsNothingAndRestsNormal) {
  MakeButton(Look());
  FakeUiControl& c = page.ChildAt(0);
  touches.Begin(c, 1, 0, 0);
  touches.Move(1, 200, 0);
  touches.End(1, 200, 0);
  EXPECT_TRUE(page.Journal().raised.empty());
  EXPECT_EQ(c.symbol, "btn_n");
  EXPECT_FALSE(c.ScriptAs<Button>().IsPress());
}

TEST_F(ControlButtonTest, SetIdReplacesTheClickValue) {
  Button& b = MakeButton(Look());
  b.SetID(7);
  b.Pressed();
  ASSERT_EQ(page.Journal().raised.size(), 1u);
  EXPECT_EQ(Number(page.Journal().raised[0].p0), 7);
}

TEST_F(ControlButtonTest, ClonesOfOneRowAreToldApartByTheirIds) {
  FakeUiControl& templ = page.Add("row", 3, {100, 40});
  templ.Bind<Button>([&] { return std::make_unique<Button>(fx.services, Look()); });
  FakeUiControl& list = page.Add("list");
  auto& first = dynamic_cast<FakeUiControl&>(list.AddClone(templ));
  auto& second = dynamic_cast<FakeUiControl&>(list.AddClone(templ));
  // Both clones keep the template's name, so `from` is "row" for either; the id set here travels
  // in p0 and tells them apart.
  first.ScriptAs<Button>().SetID(1);
  second.ScriptAs<Button>().SetID(2);
  touches.Begin(second, 4, 0, 0);
  touches.End(4, 0, 0);
  const auto clicks = page.Journal().Raised("BN_CLICK");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].from, "row");
  EXPECT_EQ(Number(clicks[0].p0), 2);
}

TEST_F(ControlButtonTest, OnlyTheBooleanTrueEnablesAndAGreyLevelSetsTheTint) {
  struct Case {
    platform::Value enable, grey;
    bool enabled;
    double tint;
  };
  // A number in `enable` counts as off, even 1.0. Without a numeric `grey` the tint is 1.0 when
  // enabled and 0.4 when disabled; a number replaces either, so {true, 0.6} is enabled yet drawn
  // at 0.6.
  const Case cases[] = {
      {1.0, {}, false, 0.4},    {true, false, true, 1.0}, {true, {}, true, 1.0},
      {false, 0.6, false, 0.6}, {false, {}, false, 0.4},  {true, 0.6, true, 0.6},
  };
  Button& b = MakeButton(Look());
  FakeUiControl& c = page.ChildAt(0);
  for (const Case& t : cases) {
    b.EnableButton(t.enable, t.grey);
    EXPECT_EQ(b.GetEnable(), t.enabled);
    EXPECT_EQ(c.input, t.enabled);
    EXPECT_EQ(c.tint, (platform::Rgba{t.tint, t.tint, t.tint, 1}));
  }
}

TEST_F(ControlButtonTest, PressAnimationPlaysOncePerClickAndRestsOnItsFirstFrame) {
  platform::Tree props = Look();
  props["press_anim"] = "pop";
  props["sound"] = "audio/click.ogg";
  Button& b = MakeButton(props);
  FakeUiControl& c = page.ChildAt(0);
  b.Pressed();
  EXPECT_EQ(c.plays, std::vector<std::string>{"pop"});
  EXPECT_FALSE(c.animation_loops);
  // The time is moved off zero by hand so that the rewind shows: the end of another animation must
  // leave this one running, and the end of "pop" must pause it at 0.
  c.animation_time = 0.3;
  b.EventAnimOver("other");
  EXPECT_FALSE(c.animation_paused);
  b.EventAnimOver("pop");
  EXPECT_TRUE(c.animation_paused);
  EXPECT_EQ(c.animation_time, 0);
  EXPECT_EQ(fx.audio.played, std::vector<std::string>{"audio/click.ogg"});
}

TEST_F(ControlButtonTest, ClickWithoutSoundOrAnimationIsSilent) {
  Button& b = MakeButton(Look());
  b.Pressed();
  EXPECT_TRUE(fx.audio.played.empty());
  EXPECT_TRUE(page.ChildAt(0).plays.empty());
}

TEST_F(ControlButtonTest, AClickHidesAnAttachedPointingHand) {
  Button& b = MakeButton(Look());
  EXPECT_FALSE(b.IsHandAnimOn());
  FakeUiControl& hand = page.ChildAt(0).Add("ani_hand");
  EXPECT_TRUE(b.IsHandAnimOn());
  b.Pressed();
  EXPECT_FALSE(hand.visible);
  // Still true after the click hid the hand: the result depends on the child being there, not on
  // its being visible.
  EXPECT_TRUE(b.IsHandAnimOn());
}

TEST_F(ControlButtonTest, ASecondFingerIsIgnoredAndAStrayEndPassesOn) {
  MakeButton(Look());
  FakeUiControl& c = page.ChildAt(0);
  // A touch end with no press before it returns 0, whereas the second finger's begin below returns
  // 1 yet gains no capture.
  EXPECT_EQ(c.Script()->EventTouchEnd(1, 0, 0), 0);
  touches.Begin(c, 1, 0, 0);
  EXPECT_EQ(c.Script()->EventTouchBegin(2, 0, 0), 1);
  EXPECT_EQ(c.captures, std::set<int>{1});
  // Losing the capture ends the press without a click, so the finger's later end is a stray one
  // and returns 0 like the first.
  c.Script()->EventReleaseCapture();
  EXPECT_EQ(c.symbol, "btn_n");
  EXPECT_EQ(c.Script()->EventTouchEnd(1, 0, 0), 0);
  EXPECT_TRUE(page.Journal().raised.empty());
}

TEST_F(ControlButtonTest, HoldButtonIsPressedFromTouchDownToReleaseWhereverTheFingerGoes) {
  FakeUiControl& c = page.Add("btn_steer", 5, {50, 50});
  auto& hold =
      c.Bind<SteerButton>([&] { return std::make_unique<SteerButton>(fx.services, Look()); });
  touches.Begin(c, 1, 0, 0);
  EXPECT_TRUE(hold.IsPress());
  EXPECT_EQ(c.plays, std::vector<std::string>{"ani_rightbtn"});
  touches.Move(1, 500, 500);
  EXPECT_TRUE(hold.IsPress());
  touches.End(1, 500, 500);
  EXPECT_FALSE(hold.IsPress());
  // This press ends by loss of capture instead of a touch end; both ways must clear the pressed
  // state, or the control would stay held down.
  touches.Begin(c, 2, 0, 0);
  hold.EventReleaseCapture();
  EXPECT_FALSE(hold.IsPress());
  EXPECT_EQ(c.symbol, "btn_n");
  EXPECT_TRUE(page.Journal().raised.empty());
}

// A horizontal list 200 wide at scale 1 holding one list-button row.
class ControlListButtonTest : public ControlButtonTest {
 protected:
  ControlListButtonTest()
      : list(page.Add("list", 20, {200, 60})),
        row(list.Add("row", 21, {100, 40})),
        kinetic(list.Bind<game::KineticList>(
            [&] { return std::make_unique<game::KineticList>(game::kListBoxH, fx.services); })),
        button(row.Bind<ListButton>(
            [&] { return std::make_unique<ListButton>(fx.services, Look()); })) {
    button.SetListBox(&list);
  }

  FakeUiControl& list;
  FakeUiControl& row;
  game::KineticList& kinetic;
  ListButton& button;
};

TEST_F(ControlListButtonTest, StepsOfFourKeepTheTouchAndAStepOfFiveHandsItToTheList) {
  touches.Begin(row, 1, 0, 0);
  touches.Move(1, 4, 0);
  // What counts is the step from the previous move, not the distance from the touch start. This
  // step is 4 on each axis, about 5.7 in a straight line, and keeps the capture; the next, from x
  // = 8 to 13, is 5 and hands over.
  touches.Move(1, 8, 4);
  EXPECT_TRUE(row.HasCapture(1));
  touches.Move(1, 13, 4);
  EXPECT_FALSE(row.HasCapture(1));
  EXPECT_TRUE(list.HasCapture(1));
  ASSERT_EQ(list.injected.size(), 2u);
  EXPECT_EQ(list.injected[0].kind, platform::TouchKind::kBegin);
  EXPECT_EQ(list.injected[1].kind, platform::TouchKind::kMove);
  EXPECT_EQ(list.injected[0].x, 13);
  EXPECT_EQ(row.symbol, "btn_n");
  // Measured from the injected begin at x = 13 this is a pull of 30, which gives a target of about
  // 15.2.
  touches.Move(1, 43, 4);
  // The drag counts from the hand-over point, and beyond the start it is damped.
  EXPECT_NEAR(kinetic.Target(), std::pow(30, 0.8), 1e-9);
  touches.End(1, 43, 4);
  EXPECT_TRUE(page.Journal().Raised("BN_CLICK").empty());
}

TEST_F(ControlListButtonTest, ASlowDragNeverHandsOverAndClicksOnRelease) {
  touches.Begin(row, 1, 0, 0);
  // Ten steps of 4 add up to 40, yet no single step reaches 5; x = 40 is still within the half
  // width of 50, so the release clicks.
  for (int x = 4; x <= 40; x += 4) touches.Move(1, x, 0);
  EXPECT_TRUE(list.injected.empty());
  touches.End(1, 40, 0);
  ASSERT_EQ(page.Journal().Raised("BN_CLICK").size(), 1u);
}

TEST_F(ControlListButtonTest, AListThatTakesNoEventsKeepsTheDragOnTheButton) {
  list.input = false;
  touches.Begin(row, 1, 0, 0);
  touches.Move(1, 30, 0);
  EXPECT_TRUE(list.injected.empty());
  EXPECT_TRUE(row.HasCapture(1));
}

}  // namespace

namespace {

TEST(ControlButtonLayout, TheLayoutsPropertiesAndAPressFromCodeDriveTheButton) {
  test::WidgetFixture fx;
  test::FakeUiControl page{"page"};
  test::FakeUiControl& c = page.Add("btn_play", 6, {100, 40});
  // The Button below is given no tree of its own, so its symbol and sound come from these
  // properties, which are in place before Bind runs.
  c.properties = platform::Tree::Object{{"normal", "play_n"}, {"sound", "audio/ok.ogg"}};
  c.Bind<game::Button>([&] { return std::make_unique<game::Button>(fx.services); });
  EXPECT_EQ(c.symbol, "play_n");
  EXPECT_EQ(c.Script()->EventPress(), 1);
  ASSERT_EQ(page.Journal().Raised("BN_CLICK").size(), 1u);
  EXPECT_EQ(fx.audio.played, std::vector<std::string>{"audio/ok.ogg"});
}

}  // namespace
