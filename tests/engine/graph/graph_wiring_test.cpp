/*
 * Checks how firings travel along wires, what is refused, how nodes get their properties and how a
 * graph starts and ends. A firing must fit the type of its output, and is then handed to the wired
 * inputs in the order of the wires in the file. The tests compare the whole journal, so an extra,
 * missing or misplaced input fails them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graph/graph_test_nodes.h"

namespace engine::graph {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(GraphWiring, EachTypeReachesItsInputsInWireOrderAndAnyInputsTakeOnlyTheTrigger) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("wiring.xml"));
  ASSERT_EQ(world.AllProblems(), "");

  // "second" comes before "first" because its wire does. An "any" input learns only that something
  // fired: it gets true, not 2.5.
  world.Node("src").Fire("Number", 2.5);
  EXPECT_THAT(world.journal.inputs,
              ElementsAre("second.Num=2.5", "first.Num=2.5", "second.Any=true"));
  world.journal.inputs.clear();
  world.Node("src").Fire("Text", "gd_aming");
  EXPECT_THAT(world.journal.inputs, ElementsAre("first.Str=\"gd_aming\"", "second.Any=true"));
  world.journal.inputs.clear();
  world.Node("src").Fire("Flag");
  EXPECT_THAT(world.journal.inputs, ElementsAre("first.Any=true"));
}

TEST(GraphWiring, AFiringThatDoesNotFitItsPortIsRecordedAndReachesNothing) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("wiring.xml"));
  // Nothing is converted: the text "3" is no number to a float output, and 3.0 is no text to a
  // string output.
  world.Node("src").Fire("Number", "3");
  world.Node("src").Fire("Text", 3.0);
  // An "any" output takes only the bare trigger, so even a flag is refused as a value.
  world.Node("src").FireValue("Flag", platform::Value{false});
  world.Node("src").Fire("Missing");
  EXPECT_THAT(world.journal.inputs, IsEmpty());
  const std::string problems = world.AllProblems();
  EXPECT_THAT(problems, HasSubstr("wiring.xml: node \"src\" (source) fired \"float\" output "
                                  "\"Number\" with a text"));
  EXPECT_THAT(problems, HasSubstr("fired \"string\" output \"Text\" with a number"));
  EXPECT_THAT(problems, HasSubstr("fired \"any\" output \"Flag\" with a flag"));
  EXPECT_THAT(problems, HasSubstr("node \"src\" (source) has no output \"Missing\""));
}

TEST(GraphWiring, NodesStartFromTheirKindsDefaultsWithTheFilesOverrides) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("properties.xml"));
  ASSERT_EQ(world.AllProblems(), "");
  // "plain" shows the kind's defaults. "tuned" keeps m_min at 0.5 but has m_max raised from 1.5 to
  // 2, and single values inside the array and the group replaced as well.
  const platform::Tree& plain = world.Node("plain").Properties();
  const platform::Tree& tuned = world.Node("tuned").Properties();
  EXPECT_EQ(plain.Find("m_max")->AsNumber(), 1.5);
  EXPECT_EQ(plain.Find("label")->AsString(), "slow");
  EXPECT_EQ(tuned.Find("m_min")->AsNumber(), 0.5);
  EXPECT_EQ(tuned.Find("m_max")->AsNumber(), 2);
  EXPECT_EQ(tuned.Find("label")->AsString(), "fast");
  EXPECT_TRUE(tuned.Find("flag")->AsBool());
  EXPECT_EQ(tuned.Find("spot")->AsArray().at(2).AsNumber(), 3);
  EXPECT_EQ(tuned.Find("group")->Find("a")->AsNumber(), 5);
  EXPECT_FALSE(plain.Find("flag")->AsBool()) << "each node has its own copy";
}

TEST(GraphWiring, AGraphRunsOnceUntilRemoved) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("wiring.xml"));
  // The refused second start leaves the running graph alone, which is why Remove still finds it
  // below.
  EXPECT_FALSE(world.graphs.Start("wiring.xml"));
  EXPECT_THAT(world.AllProblems(), HasSubstr("wiring.xml: the graph runs already"));
  EXPECT_TRUE(world.graphs.Remove("wiring.xml"));
  // No firing is under way, so the three nodes are destroyed within Remove itself.
  EXPECT_EQ(world.journal.destroyed, 3);
  EXPECT_FALSE(world.graphs.IsRunning("wiring.xml"));
  EXPECT_FALSE(world.graphs.Remove("wiring.xml"));
  // Removal frees the name, and the same file can start again.
  EXPECT_TRUE(world.graphs.Start("wiring.xml"));
}

}  // namespace
}  // namespace engine::graph
