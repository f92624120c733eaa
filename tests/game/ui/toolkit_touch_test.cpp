// The toolkit's widgets on the real UI manager: pages built from layout files, real touches sent
// frame by frame, and the outcome read from the page's messages, the widgets and what is drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/ui/draw_list_builder.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/carousel.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/controls/label.h"
#include "game/ui/controls/radio.h"
#include "game/ui/controls/scrollbar.h"
#include "game/ui/controls/slider.h"
#include "game/ui/controls/tree.h"
#include "support/ui_touch.h"

namespace {

using platform::Vec2;
using ui_touch::Message;
using ui_touch::TouchDesk;
using Messages = std::vector<std::string>;

// Screen y grows upward in these tests, so a negative dy moves the finger down the screen. The
// scroll bar tests reach the bottom edge by subtracting from y.
Vec2 Offset(Vec2 at, double dx, double dy) {
  return {at.x + dx, at.y + dy};
}

// How much larger than its layout size a control is drawn.
double Enlarged(const engine::ui::Widget& w) {
  // Only widths are compared, so this assumes a control scales evenly on both axes. ScreenSize
  // also carries the scale of the screen itself, so the result is the control's own enlargement
  // only while the screen has the layout's size. After a change to 1920 x 1080 it would include
  // that factor of 1.5.
  return w.ScreenSize().x / w.ClientSize().x;
}

// Centre x of every panel and image drawn, back first.
std::vector<double> DrawnCentres(engine::ui::Desktop& desktop) {
  std::vector<double> xs;
  // The draw list is in painting order, so the last entry returned lies on top. Tests use back()
  // to find the front child.
  for (const engine::ui::DrawItem& item : engine::ui::BuildDrawList(desktop)) {
    // get_if gives null for any other kind of draw item, so items that are neither panel nor image
    // are skipped and do not count towards the size of the result.
    if (const auto* panel = std::get_if<engine::ui::PanelDraw>(&item.what))
      xs.push_back(panel->rect.centre.x);
    if (const auto* image = std::get_if<engine::ui::ImageDraw>(&item.what))
      xs.push_back(image->rect.centre.x);
  }
  return xs;
}

// ---------------------------------------------------------------------------------------------
// Push, hold and list buttons.

TEST(ToolkitTouchButton, SlidingOffAndBackOnClicksOnceAndThePressAnimationRestsOnItsStart) {
  TouchDesk desk;
  auto& page = desk.Open("buttons");
  auto& play = desk.Find(page, "btn_play");
  const Vec2 on = play.ScreenPosition();
  // 400 units to the right is clear of the button, so the drag leaves it and has to come back
  // before the release.
  const Vec2 off = Offset(on, 400, 0);

  desk.Begin(on);
  EXPECT_EQ(play.Symbol(), "icon_close");
  desk.Frame();
  desk.Move(off);
  // The pressed look follows the finger at once, without waiting for a frame: icon_close while the
  // finger is on the button, icon_coin while it is off. The touch still belongs to the button,
  // which is why coming back presses it again.
  EXPECT_EQ(play.Symbol(), "icon_coin");
  desk.Frame();
  desk.Move(on);
  EXPECT_EQ(play.Symbol(), "icon_close");
  desk.End(on);

  // Comparing the whole list shows that the second entry onto the button does not add a second
  // click. The arguments of Message are the control's name, the event, the control's id and a
  // value.
  EXPECT_EQ(desk.Recorder(page).messages, Messages{Message("btn_play", "BN_CLICK", 11, 0)});
  EXPECT_EQ(play.Symbol(), "icon_coin");
  EXPECT_TRUE(desk.sounds.played.empty());
  EXPECT_EQ(play.Animation(), "ani_press");
  // One frame is enough to see the animation running. Half a second later its clock must be back
  // at 0, and a further half second shows that it does not start again by itself.
  desk.Frame();
  EXPECT_GT(play.Player().Time(), 0);
  desk.Run(0.5);
  EXPECT_EQ(play.Player().Time(), 0);
  desk.Run(0.5);
  EXPECT_EQ(play.Player().Time(), 0) << "the press animation plays once per click";
  EXPECT_EQ(play.ScreenPosition(), on);
  EXPECT_EQ(desk.desktop.Problems(), std::vector<std::string>{});
}

TEST(ToolkitTouchButton, AReleaseOutsideSendsNothing) {
  TouchDesk desk;
  auto& page = desk.Open("buttons");
  auto& play = desk.Find(page, "btn_play");
  const Vec2 on = play.ScreenPosition();

  desk.Begin(on);
  desk.Frame();
  desk.Move(Offset(on, 0, -200));
  // The release comes at the same outside point as the move, so the button has already gone back
  // to its normal look when the touch ends.
  desk.End(Offset(on, 0, -200));

  EXPECT_TRUE(desk.Recorder(page).messages.empty());
  EXPECT_EQ(play.Symbol(), "icon_coin");
}

TEST(ToolkitTouchButton, AClickCarriesTheLayoutIdUntilSetIdAndPlaysItsSoundOnce) {
  TouchDesk desk;
  auto& page = desk.Open("buttons");
  auto& loud = desk.Find(page, "btn_loud");

  desk.Tap(loud.ScreenPosition());
  // SetID replaces the id given by the layout from the next click on. The first tap reports 13 and
  // the second 7, while the name in the message stays the same.
  desk.ScriptOf<game::Button>(loud).SetID(7);
  desk.Tap(loud.ScreenPosition());

  EXPECT_EQ(desk.Recorder(page).messages, (Messages{Message("btn_loud", "BN_CLICK", 13, 0),
                                                    Message("btn_loud", "BN_CLICK", 7, 0)}));
  EXPECT_EQ(desk.sounds.played, (std::vector<std::string>{"audio/click.ogg", "audio/click.ogg"}));
}

// Each case passes the enable and grey values as a script would, loosely typed. The number 1.0 is
// not the boolean true, so it disables the button and, with no grey given, leaves the tint at 0.4.
// With false and 0.6 the given level becomes the tint. With true, a grey of false and no grey at
// all both give 1.
TEST(ToolkitTouchButton, OnlyTheBooleanTrueEnablesAndAGreyLevelSetsTheTint) {
  struct Case {
    platform::Value enable, grey;
    bool takes_touches;
    double tint;
  };
  const Case cases[] = {
      {1.0, {}, false, 0.4},
      {true, false, true, 1},
      {true, {}, true, 1},
      {false, 0.6, false, 0.6},
  };
  for (const Case& c : cases) {
    // A fresh desk for each case keeps the messages and the tint of one case out of the next.
    TouchDesk desk;
    auto& page = desk.Open("buttons");
    auto& play = desk.Find(page, "btn_play");
    desk.ScriptOf<game::Button>(play).EnableButton(c.enable, c.grey);
    desk.Tap(play.ScreenPosition());

    EXPECT_EQ(desk.Recorder(page).messages.size(), c.takes_touches ? 1u : 0u) << c.tint;
    EXPECT_EQ(play.Tint(), (platform::Rgba{c.tint, c.tint, c.tint, 1}));
  }
}

TEST(ToolkitTouchButton, AHoldButtonIsPressedFromTouchDownToReleaseWhereverTheFingerGoes) {
  TouchDesk desk;
  // The hold button starts this animation on touch-down; the shipped set lacks it.
  desk.AddFadeIn("ani_rightbtn", 0.1);
  auto& page = desk.Open("buttons");
  auto& steer = desk.Find(page, "btn_steer");
  auto& script = desk.ScriptOf<game::SteerButton>(steer);
  const Vec2 on = steer.ScreenPosition();

  desk.Begin(on);
  EXPECT_TRUE(script.IsPress());
  EXPECT_EQ(steer.Animation(), "ani_rightbtn");
  desk.Frame();
  // This is far outside the button. A push button would drop its pressed look here, but the hold
  // button keeps IsPress until the touch ends.
  desk.Move(Offset(on, -500, -300));
  desk.Frame();
  EXPECT_TRUE(script.IsPress());
  desk.End(Offset(on, -500, -300));
  EXPECT_FALSE(script.IsPress());

  // Pressed a second time so that the page closes in mid-hold. Without a release from the capture
  // being lost, IsPress would stay true after the page is gone from the screen.
  desk.Begin(on);
  EXPECT_TRUE(script.IsPress());
  desk.desktop.Close(page);  // the manager takes the capture away
  EXPECT_FALSE(script.IsPress());
  EXPECT_EQ(steer.Symbol(), "icon_coin");
  // The page object is still usable after Close, so its recorder can be read. Neither the ordinary
  // release nor the forced one sends a message.
  EXPECT_TRUE(desk.Recorder(page).messages.empty());
}

// The page's way of filling a list: one clone of the template row per entry, each told its
// number and its list.
engine::ui::Widget& FillRows(TouchDesk& desk, engine::ui::PageHost& page, int rows) {
  // Returns the list with its clones in order: Child(0) has id 1, Child(1) has id 2, and so on.
  // The ids start at 1 while child indexes start at 0.
  auto& list = desk.Find(page, "lst_rows");
  auto& row = desk.Find(page, "row");
  for (int i = 1; i <= rows; ++i) {
    auto& clone = list.AddClone(row);
    auto& button = desk.ScriptOf<game::ListButton>(clone);
    button.SetID(i);
    // The button needs to know its list in order to hand a drag over to it. A row without one has
    // nowhere to pass the touch.
    button.SetListBox(&list);
  }
  // Called once after all rows are in, so that the row positions and the scroll limit read by the
  // tests reflect the full set. Six rows at a pitch of 112 in a view of 400 give a limit of 272.
  desk.ScriptOf<game::KineticList>(list).CalcLayout();
  return list;
}

TEST(ToolkitTouchButton, ClonedRowsShareOneHandlerAndTellThemselvesApartByTheirId) {
  TouchDesk desk;
  auto& page = desk.Open("buttons");
  auto& list = FillRows(desk, page, 2);

  // Child(1) is the second clone. The message carries the template's name "row", which all clones
  // share, so the id 2 is the one thing that tells which row was touched.
  desk.Tap(list.Child(1)->ScreenPosition());

  EXPECT_EQ(desk.Recorder(page).messages, Messages{Message("row", "BN_CLICK", 2, 0)});
}

TEST(ToolkitTouchButton, AListButtonHandsAStepOfMoreThanFourToItsListWhichScrollsFromThere) {
  TouchDesk desk;
  auto& page = desk.Open("buttons");
  auto& list = FillRows(desk, page, 6);
  auto& lister = desk.ScriptOf<game::KineticList>(list);
  auto& row = static_cast<engine::ui::Widget&>(*list.Child(0));
  // A precondition for the drag below: with a limit of 272, a scroll of 100 stays inside the range
  // and is not damped.
  ASSERT_DOUBLE_EQ(lister.ScrollLimit(), 6 * 112 - 400);
  const Vec2 down = row.ScreenPosition();

  desk.Begin(down);
  desk.Frame();
  desk.Move(Offset(down, 4, 0));
  desk.Frame();
  desk.Move(Offset(down, 8, 0));
  EXPECT_EQ(row.Symbol(), "icon_close") << "steps of 4 keep the touch on the button";
  EXPECT_EQ(lister.SlideState(), game::TAB_STATE_STOP);
  desk.Frame();
  // The finger turns back from 8 to 3. That is only 3 from where it went down but 5 from the last
  // point, so the handover is shown to depend on the size of one step and not on the distance from
  // the start.
  const Vec2 handover = Offset(down, 3, 0);  // 5 from the last point
  desk.Move(handover);
  EXPECT_EQ(row.Symbol(), "icon_coin");
  EXPECT_EQ(lister.SlideState(), game::TAB_STATE_FOLLOW_FINGER);
  desk.Frame();
  desk.Move(Offset(handover, -100, 0));
  // The list counts from the handover point. The finger is now at down - 97, so counting from the
  // touch-down would give -97 instead of -100.
  EXPECT_DOUBLE_EQ(lister.Target(), -100) << "the first units of the drag are not scrolled";
  desk.Run(1);
  // Repeating the same point makes the last step zero long, so the release starts no fling and the
  // list settles at -100.
  desk.Move(Offset(handover, -100, 0));
  desk.End(Offset(handover, -100, 0));
  desk.Run(2);

  EXPECT_NEAR(list.ScrollPosition().x, -100, 1e-3);
  EXPECT_TRUE(desk.Recorder(page).messages.empty());
}

TEST(ToolkitTouchButton, ASlowDragOnAListButtonNeverHandsOver) {
  TouchDesk desk;
  auto& page = desk.Open("buttons");
  auto& list = FillRows(desk, page, 6);
  const Vec2 down = list.Child(0)->ScreenPosition();

  // The finger covers 80 units in 20 moves. The total is far above the limit of 4, but no single
  // step exceeds it, so the button keeps the touch to the end.
  desk.Drag(down, -80, 0, 2, 20);  // 4 per move
  desk.Run(1);

  EXPECT_EQ(list.ScrollPosition().x, 0);
  EXPECT_EQ(desk.ScriptOf<game::KineticList>(list).SlideState(), game::TAB_STATE_STOP);
  EXPECT_TRUE(desk.Recorder(page).messages.empty()) << "released off the button";
}

// ---------------------------------------------------------------------------------------------
// Radio buttons, group box and check box.

TEST(ToolkitTouchRadio, ATabSelectedByCodeUnchecksItsGroupSilentlyAndATouchClicksWithItsId) {
  TouchDesk desk;
  auto& page = desk.Open("radios");
  auto& a = desk.Find(page, "tab_a");
  auto& b = desk.Find(page, "tab_b");
  auto& c = desk.Find(page, "tab_c");
  auto& tab_a = desk.ScriptOf<game::RadioButton>(a);
  auto& tab_b = desk.ScriptOf<game::RadioButton>(b);
  auto& rec = desk.Recorder(page);
  tab_a.SetID(5);

  // The second argument is the one that asks for a message. With false the tab changes its look
  // and state and the page hears nothing.
  tab_b.SetCheck(true, false);
  EXPECT_EQ(b.Symbol(), "icon_close");
  EXPECT_TRUE(rec.messages.empty());

  // Touching tab_a unchecks tab_b through the group, and that change is silent too: the one
  // message is the click, with the id 5 set above.
  desk.Tap(a.ScreenPosition());
  EXPECT_EQ(rec.messages, Messages{Message("tab_a", "BN_CLICK", 5, 0)});
  EXPECT_EQ(tab_b.GetState(), game::RADIO_NORMAL);
  EXPECT_EQ(b.Symbol(), "icon_coin");

  desk.Tap(a.ScreenPosition());
  EXPECT_EQ(rec.messages.size(), 1u) << "the checked tab raises nothing";

  desk.Tap(c.ScreenPosition());
  EXPECT_EQ(tab_a.GetState(), game::RADIO_NORMAL);
  // The three taps leave a single sound in the log, so a played sound is not a sign that a click
  // was sent.
  EXPECT_EQ(desk.sounds.played, std::vector<std::string>{"audio/tab.ogg"});
}

TEST(ToolkitTouchRadio, ADisabledRadioShowsSelectedOnSetCheckStaysDisabledAndSaysSoEachTime) {
  TouchDesk desk;
  auto& page = desk.Open("radios");
  auto& b = desk.Find(page, "tab_b");
  auto& tab_b = desk.ScriptOf<game::RadioButton>(b);
  auto& rec = desk.Recorder(page);

  // Disabled twice on purpose. This radio reports the second call as well, unlike the material
  // radio below, which stays quiet when nothing changes.
  tab_b.Enable(false);
  tab_b.Enable(false);
  // Even with the message flag set, checking a disabled radio sends no click. It swaps the symbol
  // and leaves the state at RADIO_DISABLE, so look and state disagree from here on.
  tab_b.SetCheck(true, true);
  EXPECT_EQ(b.Symbol(), "icon_close");
  EXPECT_EQ(tab_b.GetState(), game::RADIO_DISABLE);
  desk.Tap(b.ScreenPosition());
  EXPECT_EQ(rec.messages, (Messages{Message("tab_b", "RADIO_DISABLE", 32, 0),
                                    Message("tab_b", "RADIO_DISABLE", 32, 0)}));

  // A new screen size makes the radio show its symbol again from its state. The state is still
  // disabled, so the selected look given by SetCheck is lost.
  desk.desktop.SetScreenSize({1280, 720});
  EXPECT_EQ(b.Symbol(), "icon_coin");
  tab_b.Enable(true);
  EXPECT_EQ(rec.messages.back(), Message("tab_b", "RADIO_ENABLE", 32, 0));
}

TEST(ToolkitTouchRadio, RadiosOutsideAGroupBoxCheckWithoutUncheckingTheirNeighbours) {
  TouchDesk desk;
  auto& page = desk.Open("radios");
  auto& x = desk.Find(page, "opt_x");
  auto& y = desk.Find(page, "opt_y");

  // The two options have no group box to uncheck one for the other, so both taps leave their radio
  // checked.
  desk.Tap(x.ScreenPosition());
  desk.Tap(y.ScreenPosition());

  EXPECT_EQ(desk.ScriptOf<game::RadioButton>(x).GetState(), game::RADIO_CHECKED);
  EXPECT_EQ(desk.ScriptOf<game::RadioButton>(y).GetState(), game::RADIO_CHECKED);
}

TEST(ToolkitTouchRadio, AMaterialRadioShowsItsMaterialsAndClicksAgainWhenTouchedChecked) {
  TouchDesk desk;
  auto& page = desk.Open("radios");
  auto& a = desk.Find(page, "mat_a");
  auto& b = desk.Find(page, "mat_b");
  auto& mat_b = desk.ScriptOf<game::MaterialRadioButton>(b);
  auto& rec = desk.Recorder(page);

  desk.Tap(a.ScreenPosition());
  // The second tap lands on a radio that is already checked. A tab would raise nothing here,
  // whereas the material radio sends its click again but without its sound.
  desk.Tap(a.ScreenPosition());
  EXPECT_EQ(rec.messages,
            (Messages{Message("mat_a", "BN_CLICK", 38, 0), Message("mat_a", "BN_CLICK", 38, 0)}));
  EXPECT_EQ(desk.sounds.played, std::vector<std::string>{"audio/mat.ogg"})
      << "the sound plays only from the normal state";
  // The symbol is looked for in the draw list and not read from the widget, because what counts is
  // the picture on screen. The item is matched by its centre, which must equal the radio's
  // position exactly.
  bool drawn = false;
  for (const engine::ui::DrawItem& item : engine::ui::BuildDrawList(desk.desktop)) {
    const auto* image = std::get_if<engine::ui::ImageDraw>(&item.what);
    // The null test comes first, so items that are not images are passed over without being read.
    drawn |= image != nullptr && image->rect.centre == a.ScreenPosition() &&
             image->symbol == "icon_close";
  }
  EXPECT_TRUE(drawn) << "the selected material is what the checked radio shows";

  // The clicks from above are removed so that the next comparison sees just what Enable sends.
  rec.messages.clear();
  mat_b.Enable(false);
  mat_b.Enable(false);
  EXPECT_EQ(rec.messages, Messages{Message("mat_b", "RADIO_DISABLE", 39, 0)});
  // Unchecking by the group does not look at whether a radio is disabled. mat_b therefore ends in
  // the normal state, and its disabled state is overwritten by a touch on its neighbour.
  desk.Tap(a.ScreenPosition());
  EXPECT_EQ(mat_b.GetState(), game::MATERIAL_RADIO_NORMAL) << "the group unchecks it";
  EXPECT_EQ(b.Symbol(), "icon_coin");
  EXPECT_EQ(desk.desktop.Problems(), std::vector<std::string>{});
}

TEST(ToolkitTouchCheckBox, TheFirstSetCheckAlwaysSpeaksThenOnlyChangesDo) {
  TouchDesk desk;
  auto& page = desk.Open("radios");
  auto& box = desk.Find(page, "chk_sound");
  auto& check = desk.ScriptOf<game::CheckBox>(box);
  auto& rec = desk.Recorder(page);

  // Before the first call the box has no state to compare with, so even false counts as a change
  // and sends BN_UNCHECK. The second call finds the same value and is silent.
  check.SetCheck(false);
  check.SetCheck(false);
  desk.Tap(box.ScreenPosition());
  EXPECT_TRUE(check.GetCheck());
  EXPECT_EQ(box.Symbol(), "icon_close");
  desk.Tap(box.ScreenPosition());

  EXPECT_EQ(rec.messages, (Messages{Message("chk_sound", "BN_UNCHECK", 0, 0),
                                    Message("chk_sound", "BN_CHECK", 0, 0),
                                    Message("chk_sound", "BN_UNCHECK", 0, 0)}));
  EXPECT_FALSE(check.GetCheck());
  // Both taps changed the box and sent a message, yet only one sound is in the log.
  EXPECT_EQ(desk.sounds.played, std::vector<std::string>{"audio/check.ogg"});
}

// ---------------------------------------------------------------------------------------------
// Kinetic lists.

TEST(ToolkitTouchList, ARowOfThreeLaysOutAtItsSpacingAndAHiddenChildTakesRoomOnlyInAGrid) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& list = desk.Find(page, "lst_short");

  // Positions are relative to the list's centre. The view is 200 wide, so its left edge is at
  // -100, and each child sits in the middle of a cell of 112: 56, 168 and 280 from that edge.
  EXPECT_EQ(desk.Find(page, "s0").ClientPosition(), (Vec2{-100 + 56, 0}));
  EXPECT_EQ(desk.Find(page, "s1").ClientPosition(), (Vec2{-100 + 168, 0}));
  EXPECT_EQ(desk.Find(page, "s2").ClientPosition(), (Vec2{-100 + 280, 0}));
  // Three cells take 336 units and the view shows 200, so 136 can be scrolled.
  EXPECT_EQ(list.ScrollLimit(), (Vec2{3 * 112 - 200, 0}));

  // gap2 stands in the second cell, where s1 stands in the full list, because the hidden child is
  // left out. The limit counts two cells as well: 224 - 200 = 24.
  EXPECT_EQ(desk.Find(page, "gap2").ClientPosition(), (Vec2{-100 + 168, 0}));
  EXPECT_EQ(desk.Find(page, "lst_gap").ScrollLimit(), (Vec2{2 * 112 - 200, 0}));
  // The grid's columns hold two cells each, so the third child opens the second column.
  EXPECT_EQ(desk.Find(page, "grid0").ClientPosition(), (Vec2{-100 - 50 + 106, 50 - 20 - 6}));
  // The second column is 106 to the right of the first, at the same height. Had the grid dropped
  // its hidden child, the third child would have moved up into the first column.
  EXPECT_EQ(desk.Find(page, "grid2").ClientPosition(), (Vec2{-100 - 50 + 212, 50 - 20 - 6}));
}

TEST(ToolkitTouchList, APullBeyondTheStartIsDampedAndSpringsBackOnRelease) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& list = desk.Find(page, "lst_short");
  auto& lister = desk.ScriptOf<game::KineticList>(list);

  // The last argument false keeps the finger down and Drag returns where it is, so that the test
  // can end the touch itself later.
  const Vec2 at = desk.Drag(list, 100, 0, 0.5, 10, false);
  // Beyond the start the target is the pull raised to the power 0.8, so 100 units of finger give
  // about 39.8 of scroll. Target changes with the move, while the scroll position eases towards it
  // and needs the run below to arrive.
  EXPECT_NEAR(lister.Target(), std::pow(100, 0.8), 1e-9);
  EXPECT_NEAR(lister.Target(), 39.8, 0.1);
  desk.Run(2);
  EXPECT_NEAR(list.ScrollPosition().x, 39.81, 0.01);

  desk.End(at);
  desk.Run(2);
  EXPECT_NEAR(list.ScrollPosition().x, 0, 1);
}

// The release speed is twice the drag's average: 300 units in 0.5 s is 600 per second and gives
// 1200. In 0.1 s it would be 6000, which is cut to 3000 on a horizontal list and to 2000 on a
// vertical one. The sign follows the finger.
TEST(ToolkitTouchList, AReleaseFlingsAtTheDragsAverageSpeedCappedPerAxis) {
  struct Case {
    const char* list;
    bool horizontal;
    double seconds;
    double velocity;  // screen units per second, on the list's axis
    double friction;  // per frame
  };
  const Case cases[] = {
      {"lst_long", true, 0.5, -300 / 0.5 * 2, 0.075},
      {"lst_long", true, 0.1, -3000, 0.075},
      {"lst_v", false, 0.1, 2000, 0.045},
  };
  for (const Case& c : cases) {
    TouchDesk desk;
    auto& page = desk.Open("lists");
    auto& list = desk.Find(page, c.list);
    auto& lister = desk.ScriptOf<game::KineticList>(list);

    if (c.horizontal) {
      desk.Drag(list, -300, 0, c.seconds);
    } else {
      desk.Drag(list, 0, 300, c.seconds);
    }
    EXPECT_NEAR(lister.Velocity(), c.velocity, 1e-6) << c.list << " " << c.seconds;
    EXPECT_EQ(lister.SlideState(), game::TAB_STATE_AUTO_SLIDE);
    // One frame takes off the friction share once: 1200 becomes 1110 with 0.075, and 2000 becomes
    // 1910 with 0.045.
    desk.Frame();
    EXPECT_NEAR(lister.Velocity(), c.velocity * (1 - c.friction), 1e-6) << c.list;
    desk.Run(5);
    EXPECT_EQ(lister.SlideState(), game::TAB_STATE_STOPING) << "the glide ends in an ease";
  }
}

TEST(ToolkitTouchList, AReleaseAfterAShortLastStepSettlesWhereTheFingerLeftIt) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& list = desk.Find(page, "lst_long");
  auto& lister = desk.ScriptOf<game::KineticList>(list);

  const Vec2 at = desk.Drag(list, -100, 0, 0.5, 10, false);
  desk.Frame();
  // The drag before this was moving steadily, but the short last step of 5 is what decides: the
  // release has no speed, and the list goes to the sum of both movements, -105.
  desk.Move(Offset(at, -5, 0));
  desk.End(Offset(at, -5, 0));
  EXPECT_EQ(lister.Velocity(), 0);
  desk.Run(3);

  EXPECT_NEAR(list.ScrollPosition().x, -105, 1e-3);
}

TEST(ToolkitTouchList, ScrollToPosEasesToTheClampedEndInItsTime) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& column = desk.Find(page, "lst_v");
  auto& row = desk.Find(page, "lst_long");
  auto& col = desk.ScriptOf<game::KineticList>(column);
  auto& lin = desk.ScriptOf<game::KineticList>(row);
  desk.Frame();
  ASSERT_EQ(col.ScrollLimit(), 10 * 80 - 200);

  // The two axes have opposite signs. A vertical list scrolls from 0 up to its limit, a horizontal
  // one from 0 down to minus its limit, which is why -500 is a place inside the row.
  lin.ScrollToPos(-500, 0);
  EXPECT_EQ(row.ScrollPosition().x, -500) << "time 0 jumps";
  col.ScrollToPos(10000, 0.5);
  // The same large value is clamped to different ends: 600, the far end, for the column, and 0,
  // the start, for the row.
  lin.ScrollToPos(10000, 0.5);
  desk.Run(0.25);
  EXPECT_GT(column.ScrollPosition().y, 0);
  EXPECT_LT(column.ScrollPosition().y, 600);
  // Together with the run before, this makes 0.55 s, just past the 0.5 s of the scroll, so both
  // lists must have arrived exactly.
  desk.Run(0.3);

  EXPECT_DOUBLE_EQ(column.ScrollPosition().y, 600);
  EXPECT_DOUBLE_EQ(row.ScrollPosition().x, 0);
}

TEST(ToolkitTouchList, AfterTheScreenGrowsTheSameRowsStayInViewAndTheEndCanBeReached) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& column = desk.Find(page, "lst_v");
  auto& col = desk.ScriptOf<game::KineticList>(column);
  desk.Frame();
  col.ScrollToPos(300, 0);
  desk.Frame();

  desk.desktop.SetScreenSize({1920, 1080});
  // The screen grows from 1280 x 720 to 1920 x 1080, a factor of 1.5. Limit and position are in
  // screen units and both grow with it: 600 becomes 900 and 300 becomes 450. An unscaled position
  // would show different rows.
  EXPECT_DOUBLE_EQ(col.ScrollLimit(), 1.5 * (10 * 80 - 200));
  EXPECT_DOUBLE_EQ(column.ScrollPosition().y, 1.5 * 300) << "the same rows in view";
  col.ScrollToPos(10000, 0);
  desk.Run(0.5);
  const engine::ui::Widget& last = *column.Children().back();
  // With y growing upward, the bottom edge is the centre minus half the height. The tolerance
  // below is the row spacing of 6 at the new scale, 9 units.
  const double list_bottom = column.ScreenPosition().y - column.ScreenSize().y / 2;
  EXPECT_NEAR(last.ScreenPosition().y - last.ScreenSize().y / 2, list_bottom, 1.5 * 6 + 1e-9)
      << "the last row comes up to the bottom edge, its spacing below it";
}

TEST(ToolkitTouchList, ATapSelectsTheChildUnderItAndAnyMoveCancelsAVerticalTap) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& rec = desk.Recorder(page);
  const Vec2 s1 = desk.Find(page, "s1").ScreenPosition();
  const Vec2 v1 = desk.Find(page, "v1").ScreenPosition();

  desk.Begin(s1);
  desk.Frame();
  desk.Move(Offset(s1, 0, 3));  // no change of x: still a tap
  desk.End(Offset(s1, 0, 3));
  desk.Tap(v1);
  // The second touch on the same row differs from the tap by one Move to the very same point. On
  // the vertical list even that cancels the selection, so the column appears once in the messages.
  desk.Begin(v1);
  desk.Frame();
  desk.Move(v1);
  desk.End(v1);

  // The last two arguments are the child's id and its index in the list. v1 has id 0 here, so the
  // index is what identifies it.
  EXPECT_EQ(rec.messages, (Messages{Message("lst_short", "LBN_SELECT", 102, 1),
                                    Message("lst_v", "LBN_SELECT", 0, 1)}));
}

TEST(ToolkitTouchList, ATapOnAGapSelectsNothingAndEndsWithoutFling) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& list = desk.Find(page, "lst_short");
  // s0 is centred 44 left of the list's centre and s1 68 right of it, so 12 is exactly half way
  // between them.
  const Vec2 gap = Offset(list.ScreenPosition(), 12, 0);  // between s0 and s1

  desk.Tap(gap);

  EXPECT_TRUE(desk.Recorder(page).messages.empty());
  EXPECT_EQ(desk.ScriptOf<game::KineticList>(list).SlideState(), game::TAB_NORMAL);
}

TEST(ToolkitTouchList, TheFixedListPassesTouchesOnAndMovesAtOnceByCode) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& list = desk.Find(page, "lst_fixed");

  // Begin returns 0 when no control takes the touch. It then reaches the page, whose recorder
  // notes it under passed and not under messages.
  EXPECT_EQ(desk.Begin(list.ScreenPosition()), 0);
  EXPECT_EQ(desk.Recorder(page).passed, std::vector<std::string>{"begin"});
  desk.End(list.ScreenPosition());
  desk.ScriptOf<game::KineticList>(list).SetScrollPos(120);

  EXPECT_EQ(list.ScrollPosition().y, 120);
  // The run shows that nothing pulls the list back or eases it on after SetScrollPos.
  desk.Run(1);
  EXPECT_EQ(list.ScrollPosition().y, 120);
}

TEST(ToolkitTouchList, OpeningThePageAgainBringsTheListBackToItsStart) {
  TouchDesk desk;
  auto& page = desk.Open("lists");
  auto& list = desk.Find(page, "lst_long");
  desk.Drag(list, -200, 0, 1, 40);
  desk.Run(3);
  // Makes sure the list has really moved. Otherwise the final check would hold even if reopening
  // did nothing.
  ASSERT_LT(list.ScrollPosition().x, -150);

  desk.desktop.Close(page);
  // The same page object is opened again, not loaded anew, so the list's scroll position from
  // before is still there to be reset.
  desk.desktop.Open(page, platform::Layer::kWindow);
  desk.Run(2);

  EXPECT_NEAR(list.ScrollPosition().x, 0, 0.01);
}

// ---------------------------------------------------------------------------------------------
// Scroll bars.

struct BarPage {
  // Loads the page without opening it, links each list with its bar, and then opens it, so the
  // links are in place before the controls first show. The bars must follow the lists and the
  // lists the bars, so each side is given the other.
  explicit BarPage(TouchDesk& desk) : page(desk.Load("scrollbars")) {
    for (auto [list, bar] : {std::pair{"lst_col", "bar_v"}, std::pair{"lst_row", "bar_h"}}) {
      auto& l = desk.Find(page, list);
      auto& b = desk.Find(page, bar);
      desk.ScriptOf<game::KineticList>(l).SetScrollBar(&b);
      desk.ScriptOf<game::ScrollBar>(b).Attach(&l);
    }
    desk.desktop.Open(page, platform::Layer::kWindow);
  }
  // A reference, not an owner: a BarPage must not be used after the desk it was built from is
  // gone. The tests declare it after the desk, so it is destroyed first.
  engine::ui::PageHost& page;
};

TEST(ToolkitTouchScrollBar, TheThumbIsSizedByTheLimitAndFollowsTheList) {
  TouchDesk desk;
  BarPage bars(desk);
  auto& column = desk.Find(bars.page, "lst_col");
  auto& thumb = desk.Find(bars.page, "thumb_v");
  auto& list = desk.ScriptOf<game::KineticList>(column);
  ASSERT_EQ(list.ScrollLimit(), 600);

  // The view is 200 and the limit 600, so the content is 800 long. The thumb takes the same share
  // of the bar as the view does of the content: a quarter of 200, which is 50.
  EXPECT_EQ(thumb.ClientSize().y, 200.0 * 200 / 800);
  list.ScrollToPos(300, 0);
  EXPECT_EQ(thumb.ClientPosition().y, 0) << "half way shows the thumb at the bar's centre";
  list.ScrollToPos(600, 0);
  // The thumb's centre can travel 75 each way, half the bar minus half the thumb. The start of the
  // list is at +75, the top, and the end at -75.
  EXPECT_EQ(thumb.ClientPosition().y, -75);

  list.ScrollToPos(0, 0);
  desk.Drag(column, 0, -100, 0.5, 10, false);  // pulled beyond the start
  desk.Run(0.5);
  EXPECT_LT(column.ScrollPosition().y, 0);
  EXPECT_EQ(thumb.ClientPosition().y, 75) << "the thumb keeps to the end of its travel";
}

TEST(ToolkitTouchScrollBar, DraggingTheThumbToEitherEndSetsTheListToThatEnd) {
  TouchDesk desk;
  BarPage bars(desk);
  auto& column = desk.Find(bars.page, "lst_col");
  auto& row = desk.Find(bars.page, "lst_row");
  auto& bar_v = desk.Find(bars.page, "bar_v");
  auto& bar_h = desk.Find(bars.page, "bar_h");
  const Vec2 v = bar_v.ScreenPosition();
  const Vec2 h = bar_h.ScreenPosition();
  desk.Frame();

  desk.Begin(desk.Find(bars.page, "thumb_v").ScreenPosition());
  desk.Frame();
  // The finger goes to the bar's edge, 25 beyond the last place the thumb's centre can reach, and
  // 30 to the side. The first is clamped to the end and the second is ignored.
  desk.Move({v.x + 30, v.y - 100});  // the bottom edge, beside the bar
  EXPECT_EQ(column.ScrollPosition().y, 600);
  desk.Frame();
  desk.Move({v.x, v.y + 100});
  EXPECT_EQ(column.ScrollPosition().y, 0);
  desk.End({v.x, v.y + 100});

  desk.Begin(desk.Find(bars.page, "thumb_h").ScreenPosition());
  desk.Frame();
  // On the horizontal bar the right end stands for -600, since a horizontal list scrolls towards
  // negative values.
  desk.Move({h.x + 100, h.y});
  EXPECT_EQ(row.ScrollPosition().x, -600);
  desk.Frame();
  desk.Move({h.x - 100, h.y + 40});
  EXPECT_EQ(row.ScrollPosition().x, 0);
  desk.End({h.x - 100, h.y + 40});
  // The list is dragged through its bar, so there must be no fling or ease left over after the
  // release.
  desk.Run(1);
  EXPECT_EQ(row.ScrollPosition().x, 0);
}

TEST(ToolkitTouchScrollBar, ATapOnTheTrackJumpsTheListAtTheRelease) {
  TouchDesk desk;
  BarPage bars(desk);
  auto& column = desk.Find(bars.page, "lst_col");
  // 90 below the centre is still on the bar, which reaches to 100, but beyond the thumb's travel
  // of 75. The jump therefore ends at the limit of 600 and not somewhere short of it.
  const Vec2 low = Offset(desk.Find(bars.page, "bar_v").ScreenPosition(), 0, -90);

  desk.Begin(low);
  desk.Frame();
  EXPECT_EQ(column.ScrollPosition().y, 0);
  desk.End(low);

  EXPECT_EQ(column.ScrollPosition().y, 600);
}

// ---------------------------------------------------------------------------------------------
// Carousel and ring.

TEST(ToolkitTouchCarousel, TheFrontChildIsEnlargedDrawnOnTopAndTheFarOnesFadeOrHide) {
  TouchDesk desk;
  auto& page = desk.Open("carousel");
  auto& car = desk.Find(page, "car");
  auto& carousel = desk.ScriptOf<game::ListCircular>(car);
  // The children stand 25 degrees apart, so position 3 is a turn of 75 degrees. card3 is then at 0
  // and card0 and card6 are three steps away on either side.
  carousel.SetPosition(3);
  desk.Frame();

  auto& front = desk.Find(page, "card3");
  EXPECT_EQ(carousel.GetSelect(), 3);
  EXPECT_NEAR(front.ClientPosition().x, 0, 1e-9);
  EXPECT_NEAR(front.Depth(), 0, 1e-9);
  EXPECT_NEAR(Enlarged(front), 1.414, 1e-9);
  EXPECT_FALSE(desk.Find(page, "card0").IsVisible()) << "at -75 degrees";
  EXPECT_FALSE(desk.Find(page, "card6").IsVisible()) << "at +75 degrees";
  EXPECT_NEAR(desk.Find(page, "card1").OwnAlpha(), 0.5, 1e-9) << "at -50 degrees";
  EXPECT_LT(desk.Find(page, "card1").Depth(), desk.Find(page, "card2").Depth());

  const std::vector<double> drawn = DrawnCentres(desk.desktop);
  // Of the seven cards the two at 75 degrees are hidden, which leaves five to draw. The assertion
  // also guards the calls to front and back below.
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_NEAR(drawn.back(), front.ScreenPosition().x, 1e-9) << "the front child is drawn last";
  EXPECT_GT(std::abs(drawn.front() - front.ScreenPosition().x), 250) << "a far child first";
}

TEST(ToolkitTouchCarousel, HalfAStepTurnedByTheFingerScalesTheNeighbours) {
  TouchDesk desk;
  auto& page = desk.Open("carousel");
  auto& car = desk.Find(page, "car");
  auto& carousel = desk.ScriptOf<game::ListCircular>(car);
  carousel.SetPosition(3);

  // A drag across the client width (700) turns 7 x 25 degrees, so 50 units turn 12.5.
  desk.Drag(car, 50, 0, 1, 10, false);
  // Gives the turn time to ease to where the finger points. Dragging right turns back: 75 - 12.5 =
  // 62.5, half way between card2 at 50 and card3 at 75.
  desk.Run(5);

  EXPECT_NEAR(carousel.ScrollPos(), 62.5, 1e-9);
  // Both cards are 12.5 degrees from the front and so equally large. 1.207 is half way between the
  // plain size 1 and the front size 1.414.
  EXPECT_NEAR(Enlarged(desk.Find(page, "card3")), 1.207, 1e-9);
  EXPECT_NEAR(Enlarged(desk.Find(page, "card2")), 1.207, 1e-9);
}

TEST(ToolkitTouchCarousel, AReleaseSnapsToTheNearestChildOrOneFurtherForAFling) {
  struct Case {
    int from;
    double dx, seconds;  // the drag ends at a turn of 40, 27 and 27 degrees
    double settles;
  };
  // Four units turn one degree. In the slow case 40 is nearest to 50. The fast ones end at 27 and
  // go on to the next child in the direction of the turn: upward that is 50, although 25 is
  // nearer, and downward it is 25.
  const Case cases[] = {{0, -160, 2, 50}, {0, -108, 0.1, 50}, {2, 92, 0.1, 25}};
  for (const Case& c : cases) {
    TouchDesk desk;
    auto& page = desk.Open("carousel");
    auto& car = desk.Find(page, "car");
    auto& carousel = desk.ScriptOf<game::ListCircular>(car);
    carousel.SetPosition(c.from);

    desk.Drag(car, c.dx, 0, c.seconds);
    desk.Run(3);

    EXPECT_NEAR(carousel.ScrollPos(), c.settles, 1e-6) << c.dx << " in " << c.seconds;
    EXPECT_EQ(carousel.GetSelect(), static_cast<int>(c.settles / 25));
  }
}

TEST(ToolkitTouchCarousel, OnlyATapOnTheFrontChildSelects) {
  TouchDesk desk;
  auto& page = desk.Open("carousel");
  auto& carousel = desk.ScriptOf<game::ListCircular>(desk.Find(page, "car"));
  carousel.SetPosition(3);
  desk.Frame();

  // A tap on a side card neither selects it nor turns it to the front; the position is still 75 a
  // second later.
  desk.Tap(desk.Find(page, "card2").ScreenPosition());
  desk.Run(1);
  EXPECT_NEAR(carousel.ScrollPos(), 75, 1e-9);
  // Touching 9 units beside the centre still hits the front card. The message has its id and its
  // index, 3.
  desk.Tap(Offset(desk.Find(page, "card3").ScreenPosition(), 9, 0));

  EXPECT_EQ(desk.Recorder(page).messages, Messages{Message("car", "LBN_SELECT", 304, 3)});
}

TEST(ToolkitTouchCarousel, ASecondFingerDuringADragIsIgnored) {
  TouchDesk desk;
  auto& page = desk.Open("carousel");
  auto& car = desk.Find(page, "car");
  auto& carousel = desk.ScriptOf<game::ListCircular>(car);
  carousel.SetPosition(3);
  const Vec2 down = car.ScreenPosition();

  desk.Begin(down);
  desk.Frame();
  desk.Move(Offset(down, -40, 0));
  desk.Frame();
  // A result of 1 means the touch was consumed, so it does not reach the page, yet it must not
  // become the drag's new reference point. The first finger's 80 units give 20 degrees, and the
  // target is 95.
  EXPECT_EQ(desk.Begin(Offset(down, 60, 0), 2), 1);
  desk.Move(Offset(down, -80, 0));

  EXPECT_NEAR(carousel.DesiredScrollPos(), 75 + 175.0 * 80 / 700, 1e-9);
}

TEST(ToolkitTouchCarousel, AFullTurnEitherWayReturnsTheSameFrontChild) {
  for (double dx : {700.0, -700.0}) {
    TouchDesk desk;
    auto& page = desk.Open("carousel");
    auto& car = desk.Find(page, "car");
    auto& carousel = desk.ScriptOf<game::ListCircular>(car);
    carousel.SetPosition(3);

    // 700 units turn 175 degrees, which is all seven steps. The turn goes from 75 to -100 or 250,
    // and both must wrap round to child 3. Ten seconds for the drag keep the release from adding a
    // fling.
    desk.Drag(car, dx, 0, 10, 50);
    desk.Run(3);

    EXPECT_EQ(carousel.GetSelect(), 3) << dx;
    EXPECT_NEAR(desk.Find(page, "card3").ClientPosition().x, 0, 1e-6) << dx;
  }
}

TEST(ToolkitTouchRing, FifteenChildrenStand24DegreesApartAndHalfATurnSwapsFrontAndBack) {
  TouchDesk desk;
  auto& page = desk.Open("rings");
  auto& ring = desk.Find(page, "ring");
  auto& ball0 = desk.Find(page, "ball0");
  auto& ball1 = desk.Find(page, "ball1");
  const double centre = ring.ScreenPosition().x;

  // Depth 300 is the point nearest to the viewer. Unlike the carousel, whose front child has depth
  // 0, the ring places its children on a circle round its own centre.
  EXPECT_NEAR(ball0.Depth(), 300, 1e-9);
  // The angle is taken from the front towards the left, hence the minus before x. Fifteen children
  // share 360 degrees, 24 each.
  EXPECT_NEAR(std::atan2(-ball1.ClientPosition().x, ball1.Depth()) * 180 / std::numbers::pi, 24,
              1e-9);
  EXPECT_NEAR(DrawnCentres(desk.desktop).back(), centre, 1e-9) << "the nearest is drawn last";

  // SetRotate takes radians. Half a turn puts ball 0 straight behind the centre, with the same x
  // as before, so depth alone tells the two positions apart.
  desk.ScriptOf<game::CircularSpin>(ring).SetRotate(std::numbers::pi);
  desk.Frame();
  EXPECT_NEAR(ball0.ClientPosition().x, 0, 1e-9);
  EXPECT_NEAR(ball0.Depth(), -300, 1e-9);
  // The wide carousel on the same page draws first; of the ring, ball 0 is now the farthest.
  const std::vector<double> drawn = DrawnCentres(desk.desktop);
  // With 15 children half a turn is 7.5 steps, so no ball stands exactly in front. The nearest two
  // are 12 degrees to either side, and whichever is drawn last is off the centre.
  EXPECT_NE(drawn.back(), centre);
}

TEST(ToolkitTouchCarousel, AChildAtTheEdgeOfTheRangeIsShownFullyFaded) {
  TouchDesk desk;
  auto& page = desk.Open("rings");
  auto& carousel = desk.ScriptOf<game::ListCircular>(desk.Find(page, "car_wide"));
  carousel.SetPosition(2);
  desk.Frame();

  auto& edge = desk.Find(page, "wide0");  // 2 steps of 35 degrees from the front
  // The edge of the range belongs to it: at 70 degrees the child is still visible, with an alpha
  // of 0, and is not hidden.
  EXPECT_TRUE(edge.IsVisible());
  EXPECT_NEAR(edge.OwnAlpha(), 0, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Labels and the slider.

TEST(ToolkitTouchLabel, AStaticLabelShowsItsOutlineAndGradient) {
  TouchDesk desk;
  auto& page = desk.Open("labels");
  auto& label = desk.Find(page, "lbl_static");

  EXPECT_EQ(label.Outline().width, 2);
  // Asserted, not just expected, because the next lines read through the optional.
  ASSERT_TRUE(label.Gradient().has_value());
  EXPECT_EQ(label.Gradient()->top, (platform::Rgba{1, 0, 0, 1}));
  EXPECT_EQ(label.Gradient()->bottom, (platform::Rgba{0, 0, 1, 1}));
  EXPECT_EQ(label.Text(), "OK");
}

TEST(ToolkitTouchLabel, ALocalisedLabelTakesTheTextIdOfItsChannelEvenAnEmptyOne) {
  struct Case {
    const char* channel;
    const char* shown;
    const char* shown_by_empty;
  };
  for (const Case& c : {Case{"ios", "Leave", ""}, Case{"android_gp", "OK", "OK"}}) {
    // The channel is fixed when the desk is built, so each case needs a desk of its own.
    TouchDesk desk(c.channel);
    auto& page = desk.Open("labels");

    EXPECT_EQ(desk.Find(page, "lbl_local").Text(), c.shown) << c.channel;
    EXPECT_EQ(desk.Find(page, "lbl_local_empty").Text(), c.shown_by_empty) << c.channel;
    EXPECT_EQ(desk.desktop.Problems(), std::vector<std::string>{}) << c.channel;
  }
}

TEST(ToolkitTouchLabel, ATypesetLabelTakesTheFontSizeOfItsLanguageAndLayoutSize) {
  struct Case {
    const char* language;
    double plain, own;  // the label without properties, and the one that names en_1280_720
  };
  // The manager's layout is 1280 x 720; "fr" names no property, so the type style's 20 stays.
  for (const Case& c : {Case{"en", 30, 36}, Case{"chs", 24, 24}, Case{"fr", 20, 20}}) {
    // The language is the second argument, so the channel has to be written out to reach it.
    TouchDesk desk("desktop", c.language);
    auto& page = desk.Open("labels");

    EXPECT_EQ(desk.Find(page, "lbl_type").FontSize(), c.plain) << c.language;
    // Only "en" tells the two labels apart: the property en_1280_720 is more specific and gives 36
    // instead of 30. For the other languages it does not apply and both labels agree.
    EXPECT_EQ(desk.Find(page, "lbl_type_own").FontSize(), c.own) << c.language;
  }
}

TEST(ToolkitTouchSlider, ADragSendsTheValueUnderTheFingerAtDownEachMoveAndRelease) {
  TouchDesk desk;
  auto& page = desk.Open("labels");
  auto& sld = desk.Find(page, "sld_h");
  auto& slider = desk.ScriptOf<game::Slider>(sld);
  const double y = sld.ScreenPosition().y;
  // The touch points below are plain screen numbers that depend on this centre. The slider runs
  // from 400 to 600, so 475 is 75 / 200 of the way, or 375 of 1000.
  ASSERT_EQ(sld.ScreenPosition().x, 500);
  const double length = desk.desktop.Context().FindAnimation("ani_level")->Duration();

  EXPECT_EQ(slider.GetRatio(), 0.8);
  desk.Run(1);
  EXPECT_DOUBLE_EQ(sld.Player().Time(), 0.8 * length) << "the animation rests at 0.8";

  desk.Begin({400, y});
  desk.Frame();
  desk.Move({475, y});
  // 520 would stand for a value of 600. That value must not turn up among the messages, which
  // shows that the second finger did not move the slider.
  EXPECT_EQ(desk.Begin({520, y}, 2), 1) << "a second finger is consumed";
  desk.Frame();
  // Past the right end and 80 above the slider. The value is held at 1000, and the height plays no
  // part on a horizontal slider.
  desk.Move({700, y + 80});
  desk.End({600, y});

  EXPECT_EQ(desk.Recorder(page).messages, (Messages{Message("sld_h", "SLD_CHANGE", 510, 0),
                                                    Message("sld_h", "SLD_CHANGE", 510, 375),
                                                    Message("sld_h", "SLD_CHANGE", 510, 1000),
                                                    Message("sld_h", "SLD_CHANGE", 510, 1000)}));
  EXPECT_DOUBLE_EQ(sld.Player().Time(), length);
  EXPECT_EQ(desk.End({500, y}), 0) << "an end without a drag is passed on";
  EXPECT_EQ(desk.Recorder(page).passed, std::vector<std::string>{"end"});
}

TEST(ToolkitTouchSlider, SetRatioClampsSilentlyAndTheRangeScalesTheValue) {
  TouchDesk desk;
  auto& page = desk.Open("labels");
  auto& sld = desk.Find(page, "sld_h");
  auto& slider = desk.ScriptOf<game::Slider>(sld);

  slider.SetRatio(1.5);
  EXPECT_EQ(slider.GetRatio(), 1);
  // Values below the range are held at 0, as those above are at 1. Setting the ratio from code
  // stays silent; the page is told of touches alone.
  slider.SetRatio(-0.2);
  EXPECT_EQ(slider.GetRatio(), 0);
  EXPECT_TRUE(desk.Recorder(page).messages.empty());

  slider.SetRange(100);
  desk.Tap(sld.ScreenPosition());
  // The centre is half of the new range of 100. A tap sends a value at the press and another at
  // the release, so the first one is compared.
  EXPECT_EQ(desk.Recorder(page).messages.front(), Message("sld_h", "SLD_CHANGE", 510, 50));
}

TEST(ToolkitTouchSlider, AVerticalSliderRunsFromItsBottomEdgeToItsTopEdge) {
  TouchDesk desk;
  auto& page = desk.Open("labels");
  auto& sld = desk.Find(page, "sld_v");
  const Vec2 at = sld.ScreenPosition();

  // From 100 below the centre to 100 above it is the slider's full length, so the values go from 0
  // to 1000.
  desk.Begin(Offset(at, 0, -100));
  desk.Frame();
  desk.Move(Offset(at, 0, 100));
  desk.End(Offset(at, 0, 100));

  const Messages& got = desk.Recorder(page).messages;
  // Three messages: press, move and release. The size is asserted first because the lines below
  // index into the list.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], Message("sld_v", "SLD_CHANGE", 511, 0));
  EXPECT_EQ(got[1], Message("sld_v", "SLD_CHANGE", 511, 1000));
}

// ---------------------------------------------------------------------------------------------
// The tree.

TEST(ToolkitTouchTree, ExpandingByTouchLaysTheOutlineOutAndCollapsingMovesTheRestUp) {
  TouchDesk desk;
  auto& page = desk.Open("tree");
  auto& rec = desk.Recorder(page);
  auto& a = desk.Find(page, "item_a");
  auto& sub = desk.Find(page, "sub_a1");
  auto& b = desk.Find(page, "item_b");
  // Half of the tree's height of 400 above its centre: the top edge, from which the items are laid
  // out downward.
  const double top = desk.Find(page, "tree").ScreenPosition().y + 200;
  // Opening the page already reports each item as collapsed, the sub-item before its parent. These
  // are cleared so that the tap's own message stands alone.
  EXPECT_EQ(rec.messages, (Messages{Message("sub_a1", "TREE_UNEXPAND", 0, 0),
                                    Message("item_a", "TREE_UNEXPAND", 0, 0),
                                    Message("item_b", "TREE_UNEXPAND", 0, 0)}));
  rec.messages.clear();

  desk.Tap(a.ScreenPosition());
  EXPECT_EQ(rec.messages, Messages{Message("item_a", "TREE_EXPAND", 0, 0)});
  EXPECT_TRUE(sub.IsVisible());
  EXPECT_EQ(a.Symbol(), "icon_close");
  // Items are 30 high with 4 before each, so item_a's centre lies 19 below the top. The sub-item
  // is 20 high, and the lines below compare edges by adding or taking off half heights and half
  // widths.
  EXPECT_EQ(a.ScreenPosition().y, top - 4 - 15);
  EXPECT_EQ(sub.ScreenPosition().y + 10, a.ScreenPosition().y - 15 - 4) << "4 below its item";
  EXPECT_EQ(sub.ScreenPosition().x - 80, a.ScreenPosition().x - 100 + 20) << "indented by 20";
  EXPECT_EQ(b.ScreenPosition().y + 15, sub.ScreenPosition().y - 10 - 4) << "4 below the sub-item";

  const double b_open = b.ScreenPosition().y;
  desk.Tap(a.ScreenPosition());
  EXPECT_FALSE(sub.IsVisible());
  // Collapsing gives back exactly what the sub-item took, its height of 20 and its gap of 4, so
  // item_b rises by 24.
  EXPECT_EQ(b.ScreenPosition().y, b_open + 20 + 4);
}

TEST(ToolkitTouchTree, TouchingAnItemThatCannotExpandSelectsItEachTime) {
  TouchDesk desk;
  auto& page = desk.Open("tree");
  auto& b = desk.Find(page, "item_b");
  // Drops the messages sent while the page opened, so the list compared below holds the taps and
  // nothing else.
  desk.Recorder(page).messages.clear();

  desk.Tap(b.ScreenPosition());
  // The item is already selected by the first tap. It reports again all the same, so a page cannot
  // take this message as proof of a change.
  desk.Tap(b.ScreenPosition());

  EXPECT_EQ(desk.Recorder(page).messages,
            (Messages{Message("item_b", "TREE_SELECT_CHANGE", 603, 0),
                      Message("item_b", "TREE_SELECT_CHANGE", 603, 0)}));
  EXPECT_EQ(desk.ScriptOf<game::TreeItem>(b).GetState(), game::TREEITEM_SELECTED);
}

TEST(ToolkitTouchTree, DraggingTheFrameScrollsByExactlyTheFingersMovementPastAnyEnd) {
  TouchDesk desk;
  auto& page = desk.Open("tree");
  auto& tree = desk.Find(page, "tree");
  auto& a = desk.Find(page, "item_a");
  const Vec2 before = a.ScreenPosition();
  const Vec2 free = Offset(tree.ScreenPosition(), 100, -150);  // inside the frame, off the items

  desk.Drag(free, 30, -50, 0.3);
  EXPECT_EQ(tree.ScrollPosition(), (Vec2{30, -50}));
  EXPECT_EQ(a.ScreenPosition(), Offset(before, 30, -50));
  // The second drag starts where the first ended. The sums are exact, 30 - 500 = -470 and -50 +
  // 700 = 650: the tree neither damps nor clamps the scroll, and the release adds no fling, unlike
  // a kinetic list.
  desk.Drag(Offset(free, 30, -50), -500, 700, 0.3);

  EXPECT_EQ(tree.ScrollPosition(), (Vec2{-470, 650}));
}

}  // namespace
