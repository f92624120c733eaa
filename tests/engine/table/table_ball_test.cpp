/*
 * Works a ball handle against the real physics world and checks each change in the world's own
 * list of balls, so the handle and the table cannot drift apart.
 */
#include "engine/table/table_ball.h"

#include <gtest/gtest.h>

#include "engine/table/physics_world.h"

namespace engine::table {
namespace {

TEST(TableBall, AnObjectBallIsPlacedResetAndTakenOffThroughThePhysics) {
  PhysicsWorld world;
  TableBall ball(world, 7);
  ball.SetPosition({10, 2.5, 30});
  EXPECT_TRUE(world.OnTable().count(7));
  EXPECT_DOUBLE_EQ(ball.GetPosition()[0], 10);
  TableBall other(world, 3);
  other.SetPosition({30, 2.5, 30});
  other.SetPosition({11, 2.5, 30});  // onto ball 7: refused
  // One unit from ball 7 is an overlap, and a refused placement leaves the ball where it was.
  EXPECT_DOUBLE_EQ(other.GetPosition()[0], 30);

  ball.SetNumber(9);
  EXPECT_FALSE(world.OnTable().count(7));
  EXPECT_TRUE(world.OnTable().count(9)) << "the renumbered ball stands where it stood";

  ball.SetResetPoint({-5, 2.5, -20});
  ball.MarkForRemoval();
  EXPECT_TRUE(world.OnTable().count(9)) << "until the frame ends";
  EXPECT_TRUE(ball.RemoveIfMarked());
  EXPECT_FALSE(world.OnTable().count(9));
  // The first removal used up the mark, so a second call has nothing to do.
  EXPECT_FALSE(ball.RemoveIfMarked());

  // The reset also brings back a ball that has left the table.
  ball.ReturnToResetPoint();
  ASSERT_TRUE(world.OnTable().count(9));
  EXPECT_DOUBLE_EQ(ball.GetPosition()[2], -20);
}

}  // namespace
}  // namespace engine::table
