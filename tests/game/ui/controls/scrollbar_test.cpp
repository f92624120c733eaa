/*
 * Tests the scroll bar together with a kinetic list, in both directions of their link. Limits and
 * positions given to the bar size and place its thumb, and touches on the bar set the scroll of
 * the attached list. Make builds the pair for one axis and must run before a test uses bar, thumb
 * or list, which are null until then.
 */
#include "game/ui/controls/scrollbar.h"

#include <gtest/gtest.h>

#include "game/ui/controls/kinetic_list.h"
#include "widget_fixture.h"

namespace {

using game::KineticList;
using game::ScrollBar;
using test::FakeTouches;
using test::FakeUiControl;

// A bar 200 long (screen and client) centred at (0, 0), paired with a list of its axis.
class ControlScrollBarTest : public ::testing::Test {
 protected:
  ControlScrollBarTest() : touches(page) {}

  // The thumb is added before the script is bound, as the property "Slider" refers to it by name.
  // List and bar are then introduced to each other, one call per direction. A second call adds
  // another pair to the page and points the members at the new one.
  ScrollBar& Make(bool horizontal) {
    bar = &page.Add("bar", 1, horizontal ? platform::Vec2{200, 20} : platform::Vec2{20, 200});
    thumb = &bar->Add("thumb", 2, {20, 20});
    list = &page.Add("list", 3, horizontal ? platform::Vec2{200, 60} : platform::Vec2{100, 200});
    auto& kinetic = list->Bind<KineticList>([&] {
      return std::make_unique<KineticList>(horizontal ? game::kListBoxH : game::kListBoxV,
                                           fx.services);
    });
    auto& scroll = bar->Bind<ScrollBar>([&] {
      return std::make_unique<ScrollBar>(horizontal, platform::Tree::Object{{"Slider", "thumb"}});
    });
    kinetic.SetScrollBar(bar);
    scroll.Attach(list);
    return scroll;
  }
  // The thumb's centre is measured from the bar's centre, so 0 is the middle of the track.
  double Along(bool horizontal) {
    return horizontal ? thumb->client_position.x : thumb->client_position.y;
  }

  test::WidgetFixture fx;
  FakeUiControl page{"page"};
  FakeUiControl *bar = nullptr, *thumb = nullptr, *list = nullptr;
  FakeTouches touches;
};

// The thumb takes the visible share of the content: 200 * 200 / (200 + 600) = 50. Its centre can
// then move (200 - 50) / 2 = 75 either way, from 75 at position 0 to -75 at 600, and position 900
// is held at that end. A limit of 0 is raised to 1, which gives 200 * 200 / 201.
TEST_F(ControlScrollBarTest, TheThumbIsSizedByTheLimitAndPlacedByThePosition) {
  ScrollBar& scroll = Make(false);
  scroll.SetMaxScroll(600);
  EXPECT_EQ(thumb->client_size.y, 50);
  scroll.ScrollToPos(300);
  EXPECT_EQ(Along(false), 0);
  scroll.ScrollToPos(0);
  EXPECT_EQ(Along(false), 75);
  scroll.ScrollToPos(900);  // beyond the end during a pull
  EXPECT_EQ(Along(false), -75);

  scroll.SetMaxScroll(0);  // a list no longer than itself
  EXPECT_EQ(scroll.MaxScroll(), 1);
  EXPECT_NEAR(thumb->client_size.y, 200.0 * 200 / 201, 1e-9);
}

TEST_F(ControlScrollBarTest, DraggingToTheEndsSetsTheListToItsEnds) {
  struct Case {
    bool horizontal;
    double start_x, start_y, end_x, end_y, start_value, end_value;
  };
  // The list scrolls to positive y but to negative x, so the far end is 600 on the vertical bar
  // and -600 on the horizontal one.
  const Case cases[] = {
      {false, 0, 100, 0, -100, 0, 600},
      {true, -100, 0, 100, 0, 0, -600},
  };
  for (const Case& c : cases) {
    ScrollBar& scroll = Make(c.horizontal);
    scroll.SetMaxScroll(600);
    touches.Begin(*bar, 1, c.start_x, c.start_y);
    touches.Move(1, c.start_x, c.start_y);
    const platform::Vec2 at_start = list->scroll;
    EXPECT_EQ(c.horizontal ? at_start.x : at_start.y, c.start_value);
    touches.Move(1, c.end_x, c.end_y);
    touches.End(1, c.end_x, c.end_y);
    EXPECT_EQ(c.horizontal ? list->scroll.x : list->scroll.y, c.end_value);
    EXPECT_EQ(Along(c.horizontal), c.horizontal ? 75 : -75);
  }
}

// The centre of the track stands for half of the limit, 300 of 600, and the list must not move
// before the finger lifts.
TEST_F(ControlScrollBarTest, ATapOnTheTrackJumpsAtTheReleaseNotAtTheTouchDown) {
  ScrollBar& scroll = Make(false);
  scroll.SetMaxScroll(600);
  touches.Begin(*bar, 1, 0, 0);
  EXPECT_EQ(list->scroll.y, 0);
  touches.End(1, 0, 0);
  EXPECT_EQ(list->scroll.y, 300);
}

// No "Slider" property is given, so the bar has no thumb to drag. The touch and the release at the
// track's end must then leave the attached list at 0.
TEST_F(ControlScrollBarTest, ABarWithoutAThumbMovesNothing) {
  FakeUiControl& bare = page.Add("bare", 9, {20, 200});
  auto& scroll = bare.Bind<ScrollBar>([] { return std::make_unique<ScrollBar>(false); });
  FakeUiControl& other = page.Add("other", 10, {100, 200});
  other.Bind<KineticList>(
      [&] { return std::make_unique<KineticList>(game::kListBoxV, fx.services); });
  scroll.Attach(&other);
  scroll.SetMaxScroll(600);
  touches.Begin(bare, 1, 0, 0);
  touches.End(1, 0, -100);
  EXPECT_EQ(other.scroll.y, 0);
}

}  // namespace
