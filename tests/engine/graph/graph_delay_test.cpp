/*
 * Steps graphs by hand-picked frame times and checks when held-back outputs arrive. A wait ends in
 * the first update that brings its gathered time above the wait, not merely up to it. Waits come
 * either from delay.xml, through its wires, or from FireAfter called directly on a timer node, and
 * the journal of inputs shows what arrived.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graph/graph_test_nodes.h"

namespace engine::graph {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Frame times are powers of two so that sums are exact and "equal" means equal.
TEST(GraphDelay, FiresOnceWhenTheGatheredTimeIsStrictlyGreaterThanTheWait) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("delay.xml"));
  world.graphs.Update(0.25);  // "go" fires; the frame it fired in does not count
  world.graphs.Update(0.25);
  world.graphs.Update(0.25);  // exactly 0.5: not yet
  EXPECT_THAT(world.journal.inputs, IsEmpty());
  // The frames that count now add up to 0.5625, the first sum above 0.5.
  world.graphs.Update(0.0625);
  EXPECT_THAT(world.journal.inputs, ElementsAre("after_hold.Any=true"));
  for (int i = 0; i < 10; ++i) world.graphs.Update(0.25);
  EXPECT_THAT(world.journal.inputs, ElementsAre("after_hold.Any=true")) << "and only once";
}

TEST(GraphDelay, AWaitGivenAsANumberCountsFromTheNextUpdate) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("delay.xml"));
  world.Node("src").Fire("Number", 0.25);
  // The wait began between updates, so this frame counts in full: 0.25 equals the wait and is not
  // enough, while 0.375 after the next one is.
  world.graphs.Update(0.25);
  EXPECT_THAT(world.journal.inputs, IsEmpty());
  world.graphs.Update(0.125);
  EXPECT_THAT(world.journal.inputs, ElementsAre("after_carry.Any=true"));
}

TEST(GraphDelay, ARestartReplacesThePendingWaitAndCancelDropsIt) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("delay.xml"));
  world.Node("src").Fire("Number", 0.5);
  world.graphs.Update(0.375);
  world.Node("src").Fire("Number", 0.5);  // starts the half second again
  // Without the restart 0.75 would have gathered and the output would be out. Counted from the
  // restart it is 0.375, and the next 0.25 makes 0.625.
  world.graphs.Update(0.375);
  // Only after_carry is looked at, because the wait begun by "go" in the same graph also ends
  // during these updates.
  EXPECT_THAT(world.journal.Matching("after_carry"), IsEmpty());
  world.graphs.Update(0.25);
  EXPECT_THAT(world.journal.Matching("after_carry"), ElementsAre("after_carry.Any=true"));

  world.Node("src").Fire("Number", 0.5);
  world.graphs.Update(0.25);
  world.Node("src").Fire("Flag");  // Cancel
  for (int i = 0; i < 8; ++i) world.graphs.Update(0.25);
  EXPECT_THAT(world.journal.Matching("after_carry"), ElementsAre("after_carry.Any=true"));
}

TEST(GraphDelay, ANodeHoldsOneOutputAndANewOneOnAnotherPortReplacesIt) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("timer.xml"));
  platform::NodeHandle& timer = world.Node("t");
  timer.FireAfter(0.25, "Done");
  EXPECT_TRUE(timer.HasPending());
  timer.FireAfter(0.5, "Late");
  // Two seconds pass, more than both waits together, so the missing "Done" was replaced and is not
  // just late.
  for (int i = 0; i < 8; ++i) world.graphs.Update(0.25);
  EXPECT_THAT(world.journal.inputs, ElementsAre("late.Any=true"));
  EXPECT_FALSE(timer.HasPending());

  timer.FireAfter(0.25, "Done");
  timer.CancelPending();
  for (int i = 0; i < 8; ++i) world.graphs.Update(0.25);
  // The journal was not cleared: the one entry is the earlier "Late", and the cancelled "Done"
  // added nothing.
  EXPECT_THAT(world.journal.inputs, ElementsAre("late.Any=true"));
}

}  // namespace
}  // namespace engine::graph
