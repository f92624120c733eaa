/*
 * Tests a tree of expandable items inside a scrolling frame. Touching an item with children opens
 * or closes it, after which the frame lays its items out again; touching a leaf selects it, and
 * dragging the frame scrolls it. Results are read from the positions and visibility of the
 * controls and from the TREE messages in the page's journal, which also holds those raised while
 * the fixture was built.
 */
#include "game/ui/controls/tree.h"

#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace {

using game::TreeControl;
using game::TreeItem;
using test::FakeTouches;
using test::FakeUiControl;
using test::Number;

// A frame 200 by 300 holding two items of height 30; the first holds one sub-item of height 20.
class ControlTreeTest : public ::testing::Test {
 protected:
  // Scripts are bound from the inside out: the sub-item, the two items, and last the frame that
  // arranges them. The sub-item is made a leaf by "isnode" false.
  ControlTreeTest() : touches(page) {
    auto item = [this] { return std::make_unique<TreeItem>(fx.log); };
    FakeUiControl& sub = first.Add("sub", 3, {100, 20});
    sub.Bind<TreeItem>([&] {
      return std::make_unique<TreeItem>(fx.log, platform::Tree::Object{{"isnode", false}});
    });
    first.Bind<TreeItem>(item);
    second.Bind<TreeItem>(item);
    frame.Bind<TreeControl>([] { return std::make_unique<TreeControl>(); });
  }

  test::WidgetFixture fx;
  FakeUiControl page{"page"};
  FakeUiControl& frame = page.Add("tree", 1, {200, 300});
  FakeUiControl& first = frame.Add("first", 2, {120, 30});
  FakeUiControl& second = frame.Add("second", 4, {120, 30});
  FakeTouches touches;
};

// The three messages come from the fixture's construction, one per item, the leaf included.
TEST_F(ControlTreeTest, ItemsStartCollapsedAndReportItOnce) {
  EXPECT_EQ(page.Journal().Raised("TREE_UNEXPAND").size(), 3u);
  EXPECT_FALSE(first.ChildAt(0).visible);
}

// Positions are centres measured from the parent's centre, so the frame's top is 150 and its left
// edge -100. Open, the second item sits at 150 - 4 - 34 - 24 - 15 = 73; closed, the sub-item's 24
// drops out and it returns to 97.
TEST_F(ControlTreeTest, AnOpenItemPushesItsFollowingSiblingBelowItsSubTree) {
  touches.Begin(first, 1, 0, 0);
  const double top = 150;
  EXPECT_EQ(first.client_position, (platform::Vec2{-100 + 4 + 60, top - 4 - 15}));
  // In the first item's client units: 4 below its bottom edge, 20 in from its left edge.
  EXPECT_EQ(first.ChildAt(0).client_position, (platform::Vec2{20 - 60 + 50, -15 - 4 - 10}));
  EXPECT_EQ(second.client_position.y, top - 4 - (30 + 4) - (20 + 4) - 15);
  EXPECT_TRUE(first.ChildAt(0).visible);
  EXPECT_EQ(page.Journal().Raised("TREE_EXPAND").size(), 1u);

  touches.Begin(first, 1, 0, 0);
  EXPECT_EQ(second.client_position.y, top - 4 - (30 + 4) - 15);
  EXPECT_FALSE(first.ChildAt(0).visible);
}

TEST_F(ControlTreeTest, ALeafSelectsAtEveryTouch) {
  FakeUiControl& sub = first.ChildAt(0);
  sub.Script()->EventTouchBegin(1, 0, 0);
  sub.Script()->EventTouchBegin(1, 0, 0);
  const auto selects = page.Journal().Raised("TREE_SELECT_CHANGE");
  ASSERT_EQ(selects.size(), 2u);
  EXPECT_EQ(Number(selects[0].p0), 3);
  EXPECT_EQ(sub.ScriptAs<TreeItem>().GetState(), game::TREEITEM_SELECTED);
}

// The finger moves by (-1000, 2000), and added to the starting scroll (5, 5) that gives (-995,
// 2005), far outside the frame. A move after the release changes nothing.
TEST_F(ControlTreeTest, DraggingScrollsByTheFingersMovementWithoutLimits) {
  frame.scroll = {5, 5};
  touches.Begin(frame, 1, 10, 10);
  touches.Move(1, -990, 2010);
  EXPECT_EQ(frame.scroll, (platform::Vec2{-995, 2005}));
  touches.End(1, -990, 2010);
  touches.Move(1, 0, 0);
  EXPECT_EQ(frame.scroll, (platform::Vec2{-995, 2005}));
}

}  // namespace
