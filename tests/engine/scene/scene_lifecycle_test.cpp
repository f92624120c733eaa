/*
 * Follows a scene through start, pause, stop and restart, reading the effects from the journal
 * that the test scripts write and from lookups on the scene. The fixture hands each test a running
 * levels/basic.lv with five entities; the last test does without it because it needs a scene that
 * was never loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_test_classes.h"

namespace engine::scene {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SceneLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.scene.Load("levels/basic.lv", {}));
    ASSERT_TRUE(world.scene.Start());
  }
  SceneWorld world;
};

TEST_F(SceneLifecycle, StopDropsEveryEntityScriptNameGroupAndGraph) {
  platform::Entity* ball = world.scene.CreateObject("obj/ball", "Ball");
  ball->JoinGroup("Ball");
  world.scene.RegisterName("Player", *ball);
  // The id is copied now because Stop destroys the entity, after which the ball pointer must not
  // be used.
  const platform::EntityId id = ball->Id();
  ASSERT_TRUE(world.graphs.Start("delay.xml"));

  world.scene.Stop();
  EXPECT_FALSE(world.scene.IsRunning());
  EXPECT_EQ(world.journal.destroyed, 6) << "five placed entities and one object";
  EXPECT_EQ(world.scene.Find(id), nullptr);
  EXPECT_EQ(world.scene.FindRegistered("Player"), nullptr);
  EXPECT_THAT(world.scene.GroupMembers("Ball"), IsEmpty());
  EXPECT_FALSE(world.graphs.IsRunning("delay.xml"));

  // Clearing drops the calls made up to and during Stop, so whatever appears next would come from
  // a stopped scene.
  world.journal.calls.clear();
  world.scene.Update(0.1);
  world.scene.PostUpdate(0.1);
  EXPECT_THAT(world.journal.calls, IsEmpty());
}

TEST_F(SceneLifecycle, AStoppedSceneStartsAgainWithNewIds) {
  const platform::EntityId before = world.journal.entities.at("spot_1")->Id();
  world.scene.Stop();
  ASSERT_TRUE(world.scene.Start());
  // Ids keep growing across a restart, so one held from the earlier run finds nothing instead of a
  // new entity.
  EXPECT_GT(world.journal.entities.at("spot_1")->Id(), before);
  EXPECT_EQ(world.scene.Find(before), nullptr);
  EXPECT_FALSE(world.scene.Start()) << "a second start while running";
  EXPECT_THAT(world.AllProblems(), HasSubstr("a scene runs already"));
}

TEST_F(SceneLifecycle, AScriptMayStopTheSceneFromInsideItsOwnUpdate) {
  int updates_after = 0;
  // An entity updated after spot_3 has stopped the scene would land in the second branch and be
  // counted.
  world.journal.on_update = [&](platform::Entity& entity) {
    if (entity.Name() == "spot_3") {
      world.scene.Stop();
    } else if (!world.scene.IsRunning()) {
      ++updates_after;
    }
  };
  world.scene.Update(1.0 / 60);
  EXPECT_FALSE(world.scene.IsRunning());
  EXPECT_EQ(updates_after, 0) << "no script runs once the scene has stopped";
  // The scripts cannot be destroyed inside Stop here, since spot_3's own update is still on the
  // stack; the count is read after Update returns.
  EXPECT_EQ(world.journal.destroyed, 5) << "dropped once the frame's calls have returned";
}

TEST_F(SceneLifecycle, PauseHoldsTheFrameCallsButNotTheGraphs) {
  world.scene.Pause(true);
  EXPECT_TRUE(world.scene.IsPaused());
  ASSERT_TRUE(world.graphs.Start("scene_link.xml"));
  // Cleared after the graph has started, so the input that cam_side gets must come from the frame
  // calls made during the pause. The exact match also rules out any update or post call.
  world.journal.calls.clear();
  world.scene.Update(0.1);
  world.scene.PostUpdate(0.1);
  EXPECT_THAT(world.journal.calls, ::testing::ElementsAre("cam_side:input Activate"));
  world.scene.Pause(false);
  world.scene.Update(0.1);
  EXPECT_THAT(world.journal.calls, ::testing::Contains("spot_1:update"));
}

TEST(SceneLifecycleUnloaded, StartWantsALoadedScene) {
  SceneWorld world;
  EXPECT_FALSE(world.scene.Start());
  EXPECT_THAT(world.AllProblems(), HasSubstr("no scene is loaded"));
}

}  // namespace
}  // namespace engine::scene
