/*
 * Runs a graph beside a loaded scene, with wires that cross between graph nodes and scene
 * entities. The scene must be loaded and started before the graph, which looks entities up by name
 * when it starts. Two journals tell the directions apart: one holds the calls entities got, the
 * other the inputs graph nodes got.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graph/graph_test_nodes.h"
#include "engine/scene/scene_test_classes.h"

namespace engine::graph {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GraphEntities : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start builds nodes from registered kinds, so this has to come before it.
    RegisterTestKinds(world.graphs, nodes);
    ASSERT_TRUE(world.scene.Load("levels/basic.lv", {}));
    ASSERT_TRUE(world.scene.Start());
    ASSERT_TRUE(world.graphs.Start("entity.xml"));
    ASSERT_EQ(world.AllProblems(), "");
    camera = world.journal.entities.at("cam_side");
    // Drops the calls made while the scene was set up, so that a test sees only what it causes
    // itself.
    world.journal.calls.clear();
  }

  scene::SceneWorld world;
  NodeJournal nodes;
  platform::Entity* camera = nullptr;
};

TEST_F(GraphEntities, WiresReachAnEntityByItsNameAndItsOutputsReachTheGraph) {
  nodes.handles.at("src")->Fire("Flag");
  EXPECT_THAT(world.journal.calls, ElementsAre("cam_side:input Activate"));
  camera->Fire("Spotted", 3.0);
  EXPECT_THAT(nodes.inputs, ElementsAre("sink.Num=3"));
  camera->Fire("Spotted", "three");
  EXPECT_THAT(nodes.inputs, ElementsAre("sink.Num=3"));
  EXPECT_THAT(world.AllProblems(),
              HasSubstr("entity \"cam_side\" cannot fire output \"Spotted\" with a text"));
}

TEST_F(GraphEntities, AnEntityHoldsBackAnOutputOverTheScenesFrames) {
  camera->FireAfter(0.25, "Spotted", 7.0);
  // The scene's update drives this wait: 0.25 only equals it, and 0.375 after the next frame
  // passes it.
  world.scene.Update(0.25);
  EXPECT_TRUE(nodes.inputs.empty());
  world.scene.Update(0.125);
  EXPECT_THAT(nodes.inputs, ElementsAre("sink.Num=7"));
}

TEST_F(GraphEntities, AnEntityThatIsGoneIsNoLongerReached) {
  // Stopping the entity's events cuts off its inputs while the graph runs on. Stopping the scene
  // then ends the graph too.
  camera->StopEvents();
  nodes.handles.at("src")->Fire("Flag");
  EXPECT_TRUE(world.journal.calls.empty());
  world.scene.Stop();
  EXPECT_FALSE(world.graphs.IsRunning("entity.xml"));
}

TEST(GraphEntitiesMissing, AGraphNamingNoEntityOfTheSceneIsToldWhereAndRunsTheRest) {
  scene::SceneWorld world;
  NodeJournal nodes;
  RegisterTestKinds(world.graphs, nodes);
  // No scene was loaded, so the entity is missing, yet Start still succeeds.
  ASSERT_TRUE(world.graphs.Start("entity.xml"));
  EXPECT_THAT(world.AllProblems(), HasSubstr("entity.xml:4: no scene entity named \"cam_side\""));
}

}  // namespace
}  // namespace engine::graph
