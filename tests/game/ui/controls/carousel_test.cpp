/*
 * Checks how two turning widgets place their children: ListCircular, which a finger drags and
 * which selects its front card, and CircularSpin, which code rotates. A drag is given as an angle
 * and turned into touch moves; a test then reads the target angle at once, or runs Update until
 * the cards have followed and reads scale, alpha and the front index. The fixture's clock makes a
 * drag slow or quick by how far it advances before each move.
 */
#include "game/ui/controls/carousel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "widget_fixture.h"

namespace {

using game::CircularSpin;
using game::ListCircular;
using test::FakeTouches;
using test::FakeUiControl;
using test::Number;

// A carousel of seven 100-wide cards, 700 client units wide, with its default settings.
class ControlCarouselTest : public ::testing::Test {
 protected:
  ControlCarouselTest() : touches(page) {
    for (int i = 0; i < 7; ++i) carousel.Add("card", 200 + i, {100, 100});
    ring =
        &carousel.Bind<ListCircular>([&] { return std::make_unique<ListCircular>(fx.services); });
  }

  // A drag from x = 0 to x over `seconds`, in 10 moves.
  void Drag(double x, double seconds) {
    touches.Begin(carousel, 1, 0, 500);
    for (int i = 1; i <= 10; ++i) {
      fx.clock.Advance(seconds / 10);
      touches.Move(1, x * i / 10, 500);
    }
    touches.End(1, x, 500);
  }
  // The drag that turns the carousel by `degrees` (one step of 25 degrees is 100 units).
  static double DragFor(double degrees) { return -degrees / 25 * 100; }

  test::WidgetFixture fx;
  FakeUiControl page{"page"};
  FakeUiControl& carousel = page.Add("cities", 1, {700, 300});
  ListCircular* ring = nullptr;
  FakeTouches touches;
};

TEST_F(ControlCarouselTest, TheFrontChildIsEnlargedAndTheFarOnesHidden) {
  ring->SetPosition(3);
  ring->CalcLayout();
  EXPECT_EQ(ring->GetSelect(), 3);
  ASSERT_TRUE(carousel.ChildAt(3).placed.has_value());
  EXPECT_NEAR(carousel.ChildAt(3).placed->scale, 1.414, 1e-12);
  EXPECT_NEAR(carousel.ChildAt(3).placed->position.depth, 0, 1e-12);
  // Cards 0 and 6 are three steps from the front, 75 degrees, past the 70 where the fade ends.
  EXPECT_FALSE(carousel.ChildAt(0).visible);
  EXPECT_FALSE(carousel.ChildAt(6).visible);
  EXPECT_TRUE(carousel.ChildAt(1).visible);
  // 50 degrees from the front: faded half way between 30 and 70.
  EXPECT_NEAR(carousel.ChildAt(1).alpha, 0.5, 1e-12);
  // 350 is half the carousel's width and serves as the radius, so x is about -268.
  EXPECT_NEAR(carousel.ChildAt(1).placed->position.x, 350 * std::sin(-50 * std::numbers::pi / 180),
              1e-9);
}

TEST_F(ControlCarouselTest, ScaleAndFadeFollowTheAngleFromTheFront) {
  struct Case {
    double turn;  // degrees; child 0 then sits at minus this angle
    double scale, alpha;
  };
  // At 12.5 degrees, half a step, half of the extra 0.414 is left: 1 + 0.207. At 70 degrees the
  // alpha is 0 but the card still counts as visible.
  const Case cases[] = {{12.5, 1.207, 1}, {-50, 1, 0.5}, {-70, 1, 0}, {0, 1.414, 1}};
  for (const Case& c : cases) {
    ring->SetPosition(0);
    touches.Begin(carousel, 1, 0, 0);
    touches.Move(1, DragFor(c.turn), 0);
    // The finger stays down while the cards catch up; a release first would snap 12.5 degrees to a
    // whole step.
    for (int i = 0; i < 400; ++i) ring->Update(0.033);
    ASSERT_TRUE(carousel.ChildAt(0).visible) << c.turn;
    EXPECT_NEAR(carousel.ChildAt(0).placed->scale, c.scale, 1e-3) << c.turn;
    EXPECT_NEAR(carousel.ChildAt(0).alpha, c.alpha, 1e-9) << c.turn;
    touches.End(1, DragFor(c.turn), 0);
  }
}

TEST_F(ControlCarouselTest, AReleaseSnapsToTheNearestStepOrOneFurtherAfterAFling) {
  struct Case {
    double turn, seconds, settles_at;
  };
  // 40 degrees slowly: rounds to 50. 27 degrees quickly: on to 50. 27 back quickly: to 25.
  const Case cases[] = {{40, 2.0, 50}, {27, 0.2, 50}, {-23, 0.2, 25}};
  for (const Case& c : cases) {
    // The backward case starts from card 2, at 50 degrees, so -23 leaves 27 and the next step in
    // the direction of travel is 25. Forward from 0, the same 27 goes on to 50.
    ring->SetPosition(c.turn < 0 ? 2 : 0);
    Drag(DragFor(c.turn), c.seconds);
    EXPECT_NEAR(ring->DesiredScrollPos(), c.settles_at, 1e-9) << c.turn;
  }
}

TEST_F(ControlCarouselTest, OnlyATapOnTheFrontChildSelects) {
  ring->SetPosition(2);
  ring->CalcLayout();
  // The fake places no 3-D position on screen, so both cards sit at the carousel's centre; only
  // the front one may answer.
  carousel.ChildAt(2).visible = false;
  touches.Begin(carousel, 1, 0, 0);
  touches.End(1, 5, 0);
  EXPECT_TRUE(page.Journal().Raised("LBN_SELECT").empty());
  EXPECT_EQ(ring->DesiredScrollPos(), 50);

  carousel.ChildAt(2).visible = true;
  touches.Begin(carousel, 1, 0, 0);
  touches.End(1, 5, 0);
  const auto selects = page.Journal().Raised("LBN_SELECT");
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(Number(selects[0].p0), 202);
  EXPECT_EQ(Number(selects[0].p1), 2);
}

TEST_F(ControlCarouselTest, ASecondFingerDuringADragIsIgnored) {
  touches.Begin(carousel, 1, 0, 0);
  touches.Move(1, -100, 0);
  // Had this touch restarted the drag at x = 300, the next move would be measured from there; the
  // expected 50 degrees are the 200 units from the first finger's own start.
  carousel.Script()->EventTouchBegin(2, 300, 0);
  carousel.Script()->EventTouchMove(1, -200, 0);
  EXPECT_NEAR(ring->DesiredScrollPos(), 50, 1e-9);
}

TEST_F(ControlCarouselTest, AFullTurnEitherWayKeepsTheFrontChildAndNeverANegativeIndex) {
  for (double turn : {175.0, -175.0, -25.0, 350.0}) {
    ring->SetPosition(0);
    touches.Begin(carousel, 1, 0, 0);
    touches.Move(1, DragFor(turn), 0);
    for (int i = 0; i < 400; ++i) ring->Update(0.033);
    // % keeps the sign of its left operand: -25 degrees gives -1, and adding 7 before the second %
    // makes that card 6.
    const int expected = ((static_cast<int>(turn / 25) % 7) + 7) % 7;
    EXPECT_EQ(ring->GetSelect(), expected) << turn;
    touches.End(1, DragFor(turn), 0);
  }
}

TEST(ControlRing, FifteenChildrenSit24DegreesApartAndHalfATurnSwapsSides) {
  FakeUiControl page{"page"};
  FakeUiControl& spin = page.Add("balls", 1, {600, 600});
  for (int i = 0; i < 15; ++i) spin.Add("ball", 10 + i, {40, 40});
  auto& ring = spin.Bind<CircularSpin>([] { return std::make_unique<CircularSpin>(); });
  ring.CalcLayout();
  const platform::UiPoint3 first = spin.ChildAt(0).placed->position;
  const platform::UiPoint3 second = spin.ChildAt(1).placed->position;
  EXPECT_NEAR(first.x, 0, 1e-9);
  EXPECT_NEAR(first.depth, 300, 1e-9);
  // 360 / 15 is 24 degrees. The second child lies on the negative side, at x of about -122 on a
  // radius of 300, hence the minus sign.
  EXPECT_NEAR(std::atan2(-second.x, second.depth) * 180 / std::numbers::pi, 24, 1e-9);
  ring.SetRotate(std::numbers::pi);
  ring.Update(0.016);
  EXPECT_NEAR(spin.ChildAt(0).placed->position.x, 0, 1e-9);
  EXPECT_NEAR(spin.ChildAt(0).placed->position.depth, -300, 1e-9);
}

}  // namespace
