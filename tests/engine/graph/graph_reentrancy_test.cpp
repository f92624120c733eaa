/*
 * Lets handlers change the runtime while it is delivering an output: they fire, start a graph,
 * remove their own graph or loop. An action stored in the journal runs inside the input call of
 * node "a", so its effects fall in the middle of the outer firing. Delivery goes depth first, and
 * a removed graph's nodes live until that firing is over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graph/graph_test_nodes.h"

namespace engine::graph {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(GraphReentrancy, AHandlerMayFireAndStartGraphsWhileAFiringRuns) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("reentrant.xml"));
  world.journal.actions["a"] = [&](platform::NodeHandle& a) {
    // This graph has a "src" of its own, whose Init overwrites the journal's handle of that name.
    // From here on Node("src") would mean that one.
    EXPECT_TRUE(world.graphs.Start("wiring.xml"));
    a.Fire("Next");
  };
  world.Node("src").Fire("Flag");
  // The first c.Any comes from a's "Next", delivered in full before the outer firing goes on to b
  // and c.
  EXPECT_THAT(world.journal.inputs,
              ElementsAre("a.Do=true", "c.Any=true", "b.Do=true", "c.Any=true"));
  EXPECT_TRUE(world.graphs.IsRunning("wiring.xml"));
}

TEST(GraphReentrancy, AGraphRemovedByItsOwnHandlerStopsAtOnceAndGoesAfterTheFiring) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("reentrant.xml"));
  // Starts at -1 so that an action that never ran cannot pass for zero destroyed nodes.
  int destroyed_inside = -1;
  world.journal.actions["a"] = [&](platform::NodeHandle& a) {
    EXPECT_TRUE(world.graphs.Remove("reentrant.xml"));
    EXPECT_FALSE(world.graphs.IsRunning("reentrant.xml"));
    a.Fire("Next");  // reaches nothing any more
    destroyed_inside = world.journal.destroyed;
  };
  world.Node("src").Fire("Flag");
  EXPECT_THAT(world.journal.inputs, ElementsAre("a.Do=true"));
  EXPECT_EQ(destroyed_inside, 0) << "the running handler's node outlives its call";
  // All four nodes, src, a, b and c, are gone once the outer Fire has returned.
  EXPECT_EQ(world.journal.destroyed, 4);
  world.graphs.Update(0.1);
  EXPECT_TRUE(world.graphs.Start("reentrant.xml"));
}

TEST(GraphReentrancy, AWireLoopIsStoppedAndRecordedInsteadOfOverflowing) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("loop.xml"));
  // "Next" of "a" leads back to its own input, so each delivery fires the next one. The bounds
  // below are loose: they ask for some depth and an end, not for an exact limit.
  world.journal.actions["a"] = [](platform::NodeHandle& a) { a.Fire("Next"); };
  world.Node("a").Fire("Next");
  EXPECT_GT(world.journal.inputs.size(), 10u);
  EXPECT_LT(world.journal.inputs.size(), 100u);
  EXPECT_THAT(world.AllProblems(), HasSubstr("loop.xml: node \"a\" (actor): output \"Next\" fires "
                                             "itself again without end"));
}

TEST(GraphReentrancy, OutputsFiredDuringInitArriveOnceEveryNodeHasItsInit) {
  GraphWorld world;
  // The source fires from its Init, before "a", "b" and "c" have had theirs.
  struct EagerSource final : platform::GraphNode {
    explicit EagerSource(NodeJournal& j) : journal(j) {}
    platform::PortList Ports() const override { return {{}, {{"Flag", platform::PortType::kAny}}}; }
    void Init(platform::NodeHandle& handle) override {
      // Only queued at this point: "src init done" is written before any input arrives, so Fire
      // returned without delivering.
      handle.Fire("Flag");
      journal.inputs.push_back("src init done");
    }
    NodeJournal& journal;
  };
  // Takes the place of the "source" kind that GraphWorld registered, and must do so before Start
  // creates the nodes.
  world.graphs.RegisterKind("source", {platform::Tree::Object{}, [&world] {
                                         return std::make_unique<EagerSource>(world.journal);
                                       }});
  ASSERT_TRUE(world.graphs.Start("reentrant.xml"));
  EXPECT_THAT(world.journal.inputs,
              ElementsAre("src init done", "a.Do=true", "b.Do=true", "c.Any=true"));
}

}  // namespace
}  // namespace engine::graph
