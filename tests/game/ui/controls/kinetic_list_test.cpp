/*
 * Checks where KineticList puts its children, how drags, flings and scrolls from code move it, and
 * what a tap selects. A test builds a list with MakeList, feeds it touches or calls, steps it with
 * Run and reads the result from the fake control and the widget. Two times are kept apart:
 * fx.clock dates the touches and so sets a drag's speed, while Update gets its frame time as an
 * argument. Scroll goes from 0 down to minus the limit on the horizontal list, and from 0 up to
 * the limit on the vertical one.
 */
#include "game/ui/controls/kinetic_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/controls/scrollbar.h"
#include "widget_fixture.h"

namespace {

using game::KineticList;
using game::ListAxis;
using test::FakeTouches;
using test::FakeUiControl;
using test::Number;

constexpr double kFrame = 1.0 / 60;

// A list on a page, its children 100 by 40: the horizontal list 200 wide, the vertical ones 200
// high, at scale 1.
class ControlKineticListTest : public ::testing::Test {
 protected:
  ControlKineticListTest() : touches(page) {}

  KineticList& MakeList(const ListAxis& axis, int children, platform::Tree properties = {}) {
    const platform::Vec2 size =
        axis.horizontal ? platform::Vec2{200, 60} : platform::Vec2{100, 200};
    // A second call in one test adds another list and repoints `list`, so later checks through
    // `list` concern the new one.
    list = &page.Add("list", 30, size);
    for (int i = 0; i < children; ++i) list->Add("cell", 100 + i, {100, 40});
    KineticList& kinetic = list->Bind<KineticList>(
        [&] { return std::make_unique<KineticList>(axis, fx.services, properties); });
    kinetic.CalcLayout();
    return kinetic;
  }

  void Run(KineticList& kinetic, int frames) {
    for (int i = 0; i < frames; ++i) kinetic.Update(kFrame);
  }

  // A drag along the list's axis from 0 to `distance` in steps of `step`, over `seconds`.
  void Drag(const ListAxis& axis, double distance, double seconds, double step = 20) {
    auto at = [&](double d) { return axis.horizontal ? std::pair{d, 0.0} : std::pair{0.0, d}; };
    touches.Begin(*list, 1, at(0).first, at(0).second);
    // Rounded down: -300 in steps of 20 makes 15 moves, and a distance shorter than one step makes
    // none. The clock advances before each move and not before the end, so the whole drag takes
    // `seconds`.
    const int steps = static_cast<int>(std::abs(distance) / step);
    for (int i = 1; i <= steps; ++i) {
      const double d = distance * i / steps;
      fx.clock.Advance(seconds / steps);
      touches.Move(1, at(d).first, at(d).second);
    }
    touches.End(1, at(distance).first, at(distance).second);
  }

  test::WidgetFixture fx;
  FakeUiControl page{"page"};
  FakeUiControl* list = nullptr;
  FakeTouches touches;
};

TEST_F(ControlKineticListTest, SingleRowGivesEachVisibleChildItsSpacingOnBothSides) {
  KineticList& kinetic = MakeList(game::kListBoxH, 3);
  // A slot is 6 + 100 + 6 = 112 wide, so the centres lie 56, 168 and 280 from the left edge at
  // -100. The limit is what the three slots have beyond the list's width: 336 - 200.
  EXPECT_EQ(list->ChildAt(0).client_position, (platform::Vec2{-100 + 56, 0}));
  EXPECT_EQ(list->ChildAt(1).client_position, (platform::Vec2{-100 + 168, 0}));
  EXPECT_EQ(list->ChildAt(2).client_position, (platform::Vec2{-100 + 280, 0}));
  EXPECT_EQ(kinetic.ScrollLimit(), 136);
  EXPECT_EQ(list->scroll_limit, (platform::Vec2{136, 0}));
}

TEST_F(ControlKineticListTest, AHiddenChildTakesNoRoomInALineButKeepsItsCellInAGrid) {
  KineticList& line = MakeList(game::kListBoxH, 3);
  list->ChildAt(1).visible = false;
  line.CalcLayout();
  EXPECT_EQ(list->ChildAt(2).client_position.x, -100 + 168);
  EXPECT_EQ(line.ScrollLimit(), 2 * 112 - 200);

  KineticList& grid = MakeList(game::kListBoxH, 5, platform::Tree::Object{{"Row", 2}});
  list->ChildAt(1).visible = false;
  grid.CalcLayout();
  // Columns of two: child 2 opens the second column, child 3 sits below it.
  EXPECT_EQ(list->ChildAt(1).client_position, (platform::Vec2{-100 + 56, 30 - 20 - 6 - 46}));
  EXPECT_EQ(list->ChildAt(2).client_position, (platform::Vec2{-100 + 162, 30 - 20 - 6}));
  EXPECT_EQ(list->ChildAt(3).client_position, (platform::Vec2{-100 + 162, 30 - 20 - 6 - 46}));
  // In a grid, neighbours share one gap of 6: five children in two rows need three columns and
  // four gaps, so 324 - 200 = 124.
  EXPECT_EQ(grid.ScrollLimit(), 100 * 3 + 6 * 4 - 200);
}

TEST_F(ControlKineticListTest, VerticalGridFillsRowsLeftToRight) {
  KineticList& grid = MakeList(game::kListBoxV, 3, platform::Tree::Object{{"Column", 2}});
  // The first centre is 32 below the top edge at 100, so at 68; the next row is one cell of 40 and
  // one gap lower, at 22.
  const double first_row = 100 - (6 + 20) - 6;
  EXPECT_EQ(list->ChildAt(0).client_position, (platform::Vec2{-50 + 6 + 50, first_row}));
  EXPECT_EQ(list->ChildAt(1).client_position, (platform::Vec2{-50 + 6 + 50 + 106, first_row}));
  EXPECT_EQ(list->ChildAt(2).client_position,
            (platform::Vec2{-50 + 6 + 50, 100 - (6 + 20) - (2 * 6 + 40)}));
  EXPECT_EQ(grid.ScrollLimit(), 0);  // 40 × 2 + 6 × 3 is less than the height
}

TEST_F(ControlKineticListTest, PullingBeyondTheStartIsDamped) {
  KineticList& kinetic = MakeList(game::kListBoxH, 3);
  touches.Begin(*list, 1, 0, 0);
  touches.Move(1, 100, 0);
  EXPECT_NEAR(kinetic.Target(), std::pow(100, 0.8), 1e-9);
  EXPECT_NEAR(kinetic.Target(), 39.8, 0.05);
  EXPECT_TRUE(list->HasCapture(1));
}

TEST_F(ControlKineticListTest, AFlingTakesTheAverageSpeedOfTheDragWithinItsCap) {
  struct Case {
    const ListAxis* axis;
    double distance, seconds, velocity, after_one_frame;
  };
  // The first drag averages -600 units a second, and the expected velocity is twice that. The
  // second averages -3000, which doubled would pass the cap, so it is held at -3000; the vertical
  // list is held at 2000. One frame then keeps 0.925 or 0.955 of it: -1200 becomes -1110.
  const Case cases[] = {
      {&game::kListBoxH, -300, 0.5, -1200, -1200 * 0.925},
      {&game::kListBoxH, -300, 0.1, -3000, -3000 * 0.925},
      {&game::kListBoxV, 300, 0.1, 2000, 2000 * 0.955},
  };
  for (const Case& c : cases) {
    KineticList& kinetic = MakeList(*c.axis, 20);
    Drag(*c.axis, c.distance, c.seconds);
    EXPECT_EQ(kinetic.SlideState(), game::TAB_STATE_AUTO_SLIDE);
    EXPECT_NEAR(kinetic.Velocity(), c.velocity, 1e-6);
    // The glide starts from where the list is, inside its range.
    list->scroll = {};
    kinetic.Update(kFrame);
    EXPECT_NEAR(kinetic.Velocity(), c.after_one_frame, 1e-6);
  }
}

TEST_F(ControlKineticListTest, AReleaseAfterASlowLastStepSettlesWhereTheFingerLeftIt) {
  KineticList& kinetic = MakeList(game::kListBoxH, 20);
  touches.Begin(*list, 1, 0, 0);
  touches.Move(1, -100, 0);
  // The last step is just 4 units, and 0.2 s pass before the release. The whole touch averages
  // -520 units a second, yet no fling starts, and the list rests at -104 and not on a multiple of
  // its 112-wide slot.
  touches.Move(1, -104, 0);
  fx.clock.Advance(0.2);
  touches.End(1, -104, 0);
  EXPECT_EQ(kinetic.SlideState(), game::TAB_NORMAL);
  EXPECT_EQ(kinetic.Velocity(), 0);
  Run(kinetic, 600);
  EXPECT_NEAR(list->scroll.x, -104, 1e-6);
}

TEST_F(ControlKineticListTest, AFlingPastTheEndSpringsBackToTheEnd) {
  KineticList& kinetic = MakeList(game::kListBoxH, 5);  // L = 360
  // The fling starts at the cap of -3000 with a range of just 360, so it runs past the end; the
  // 120 frames give it 2 seconds to come back.
  Drag(game::kListBoxH, -300, 0.1);
  Run(kinetic, 120);
  EXPECT_EQ(kinetic.SlideState(), game::TAB_STATE_STOPING);
  EXPECT_NEAR(list->scroll.x, -360, 1e-9);
}

TEST_F(ControlKineticListTest, ScrollToPosClampsIntoTheRangeAndEasesOrJumps) {
  KineticList& vertical = MakeList(game::kListBoxV, 10);  // L = 10 × 52 - 200
  vertical.ScrollToPos(10000, 0.5);
  // 29 frames are about 0.48 s, short of the 0.5 s asked for; two more pass it.
  Run(vertical, 29);
  EXPECT_LT(list->scroll.y, 320);
  Run(vertical, 2);
  EXPECT_NEAR(list->scroll.y, 320, 1e-9);

  KineticList& horizontal = MakeList(game::kListBoxH, 10);
  // The horizontal range is -920 to 0, so 10000 clamps to the start; beginning at -200 gives the
  // list a way to go.
  list->scroll = {-200, 0};
  horizontal.ScrollToPos(10000, 0.5);
  Run(horizontal, 31);
  EXPECT_NEAR(list->scroll.x, 0, 1e-9);

  FakeUiControl& bar = page.Add("bar", 40, {20, 200});
  bar.Add("thumb", 41, {20, 20});
  auto& scroll = bar.Bind<game::ScrollBar>([] {
    return std::make_unique<game::ScrollBar>(true, platform::Tree::Object{{"Slider", "thumb"}});
  });
  horizontal.SetScrollBar(&bar);
  // A duration of 0 takes effect within the call, with no Update, and the bar receives the same
  // signed value.
  horizontal.ScrollToPos(-250, 0);
  EXPECT_EQ(list->scroll.x, -250);
  EXPECT_EQ(scroll.ScrollPos(), -250);
}

TEST_F(ControlKineticListTest, ATapSelectsTheChildUnderTheFinger) {
  struct Case {
    const ListAxis* axis;
    double x, y;
    // The horizontal list sends the child's id and its index; the vertical one sends 0 in place of
    // the id.
    double p0, p1;
  };
  // Horizontal centres at x = -44 and 68; vertical centres at y = 74 and 22.
  const Case cases[] = {
      {&game::kListBoxH, 68, 0, 101, 1},
      {&game::kListBoxV, 0, 22, 0, 1},
  };
  for (const Case& c : cases) {
    MakeList(*c.axis, 3);
    page.Journal().Clear();
    touches.Begin(*list, 1, c.x, c.y);
    // No move is sent before the end, since one would cancel the tap on the vertical list.
    touches.End(1, c.x + 5, c.y + 3);
    const auto selects = page.Journal().Raised("LBN_SELECT");
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(Number(selects[0].p0), c.p0);
    EXPECT_EQ(Number(selects[0].p1), c.p1);
  }
}

TEST_F(ControlKineticListTest, AnyMoveCancelsATapOnTheVerticalListButNotOnTheHorizontal) {
  MakeList(game::kListBoxV, 3);
  touches.Begin(*list, 1, 0, 22);
  // Even a move that covers no distance cancels the tap; the horizontal list below keeps its tap
  // after 10 units across its axis.
  touches.Move(1, 0, 22);
  touches.End(1, 0, 22);
  EXPECT_TRUE(page.Journal().Raised("LBN_SELECT").empty());

  MakeList(game::kListBoxH, 3);
  touches.Begin(*list, 1, 68, 0);
  touches.Move(1, 68, 10);
  touches.End(1, 68, 10);
  EXPECT_EQ(page.Journal().Raised("LBN_SELECT").size(), 1u);
}

TEST_F(ControlKineticListTest, ATapOnAGapSelectsNothingAndReleasesWithoutFling) {
  KineticList& kinetic = MakeList(game::kListBoxH, 3);
  // x = 12 is the middle of a gap: child 0 ends at 6 and child 1 begins at 18.
  touches.Begin(*list, 1, 12, 0);
  touches.End(1, 12, 0);
  EXPECT_TRUE(page.Journal().Raised("LBN_SELECT").empty());
  EXPECT_EQ(kinetic.SlideState(), game::TAB_NORMAL);
}

TEST_F(ControlKineticListTest, TheListMovedByCodeLetsTouchesPassAndFollowsItsBarAtOnce) {
  KineticList& kinetic = MakeList(game::kListBoxVFixed, 10);
  EXPECT_EQ(touches.Begin(*list, 1, 0, 22), 0);
  EXPECT_EQ(touches.Move(1, 0, 100), 0);
  EXPECT_EQ(touches.End(1, 0, 100), 0);
  EXPECT_TRUE(page.Journal().raised.empty());
  // The position changes within the call, and the ten frames after it must not ease the list back
  // to an older target.
  kinetic.SetScrollPos(150);
  EXPECT_EQ(list->scroll.y, 150);
  Run(kinetic, 10);
  EXPECT_EQ(list->scroll.y, 150);
}

TEST_F(ControlKineticListTest, OpeningThePageAgainBringsTheListBackToItsStart) {
  KineticList& kinetic = MakeList(game::kListBoxV, 10);
  kinetic.ScrollToPos(200, 0);
  kinetic.EventActive(*list);
  // The target returns to 0 at once; the position is checked after 300 frames, 5 seconds of
  // easing.
  EXPECT_EQ(kinetic.Target(), 0);
  Run(kinetic, 300);
  EXPECT_NEAR(list->scroll.y, 0, 1e-6);
}

TEST_F(ControlKineticListTest, AHiddenListHoldsItsMotion) {
  KineticList& kinetic = MakeList(game::kListBoxV, 10);
  kinetic.ScrollToPos(200, 0.5);
  list->visible = false;
  // 60 frames are twice the time the scroll was given, so a hidden list that still moved would
  // have reached 200.
  Run(kinetic, 60);
  EXPECT_EQ(list->scroll.y, 0);
}

}  // namespace
