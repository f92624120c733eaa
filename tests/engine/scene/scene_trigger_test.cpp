/*
 * Moves a ball through the trigger volumes of a loaded level, one PostUpdate at a time, and checks
 * which Enter and Leave events the triggers' scripts receive. An event depends on where the ball
 * was in the frame before, so the order of the FrameAt calls within a test matters. The last test
 * leaves the scene out and calls Contains directly on a box and a sphere.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_test_classes.h"
#include "engine/scene/volume.h"

namespace engine::scene {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneTriggers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.scene.Load("levels/triggers.lv", {}));
    ASSERT_TRUE(world.scene.Start());
    ball = world.scene.CreateObject("obj/ball", "Ball");
    ASSERT_NE(ball, nullptr);
    ball->SetCollision(true);
    ball->SetPosition({0, 0, -90});
    world.journal.calls.clear();
  }

  // The trigger events of one frame at that position.
  std::vector<std::string> FrameAt(const platform::Vec3& position) {
    // The journal is cleared before the frame runs, so the result holds this frame's events alone,
    // in the order the scripts received them; other entries, such as post, are filtered out.
    ball->SetPosition(position);
    world.journal.calls.clear();
    world.scene.PostUpdate(1.0 / 60);
    std::vector<std::string> events;
    for (const auto& call : world.journal.calls) {
      if (call.find(":Enter") != std::string::npos || call.find(":Leave") != std::string::npos) {
        events.push_back(call);
      }
    }
    return events;
  }

  SceneWorld world;
  platform::Entity* ball = nullptr;
};

TEST_F(SceneTriggers, EnterAndLeaveComeOnceEachWithTheEnteringId) {
  const std::string id = std::to_string(ball->Id());
  EXPECT_THAT(FrameAt({4, 0, 0}), ElementsAre("cam_turned:Enter:" + id));
  EXPECT_THAT(FrameAt({3, 0, 0.5}), IsEmpty()) << "still inside";
  EXPECT_THAT(FrameAt({0, 0, 4}), ElementsAre("cam_turned:Leave:" + id));
  EXPECT_THAT(FrameAt({0, 0, 78}), ElementsAre("cam_ball:Enter:" + id));
  // Straight from one volume into the other.
  EXPECT_THAT(FrameAt({-4.5, 0, 0}), ElementsAre("cam_turned:Enter:" + id, "cam_ball:Leave:" + id));
}

TEST_F(SceneTriggers, OnlyEntitiesWithCollisionOnEnter) {
  // The spawn point stands inside cam_ball from the start and never counts.
  EXPECT_THAT(FrameAt({0, 0, 81}), ElementsAre("cam_ball:Enter:" + std::to_string(ball->Id())));
  // Switching collision off inside a volume counts as leaving it, even though the ball has not
  // moved.
  ball->SetCollision(false);
  EXPECT_THAT(FrameAt({0, 0, 81}), ElementsAre("cam_ball:Leave:" + std::to_string(ball->Id())));
  EXPECT_THAT(FrameAt({0, 0, 80}), IsEmpty());
}

TEST_F(SceneTriggers, AnEntityThatStopsEventsLeavesAndATriggerThatStopsHearsNothing) {
  const std::string id = std::to_string(ball->Id());
  EXPECT_THAT(FrameAt({0, 0, 80}), ElementsAre("cam_ball:Enter:" + id));
  ball->StopEvents();
  EXPECT_THAT(FrameAt({0, 0, 80}), ElementsAre("cam_ball:Leave:" + id));

  platform::Entity* other = world.scene.CreateObject("obj/ball", "Ball");
  other->SetCollision(true);
  world.journal.entities.at("cam_turned")->StopEvents();
  // This point lies between {4, 0, 0} and {-4.5, 0, 0}, both inside cam_turned, so the silence
  // comes from the stopped trigger and not from a miss.
  other->SetPosition({0, 0, 0});
  EXPECT_THAT(FrameAt({0, 0, 80}), IsEmpty());
}

TEST(SceneVolumes, BoxesTurnWithTheirFacingAndSpheresAreRound) {
  // Sizes are full lengths around the centre: 10 reaches 5 along across, and 2 reaches 1 along the
  // other two axes. Points on a face count as inside, so x = 5 passes and 5.01 fails.
  const Volume box{Volume::Shape::kBox, {2, 2, 10}, 0};
  const platform::Vec3 centre{0, 0, 0}, across{1, 0, 0}, up{0, 1, 0};
  struct Case {
    platform::Vec3 point;
    bool inside;
  } const cases[] = {
      {{4, 0, 0}, true},     {{5, 0, 0}, true},    {{5.01, 0, 0}, false}, {{0, 0, 1}, true},
      {{0, 0, -1.2}, false}, {{0, 1.2, 0}, false}, {{-5, -1, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Contains(box, centre, across, up, c.point), c.inside)
        << c.point[0] << " " << c.point[1] << " " << c.point[2];
  }
  // From {0, 0, 80} to {3, 0, 84} is sqrt(9 + 16) = 5, exactly the radius and still inside; x =
  // 3.01 gives about 5.006.
  const Volume sphere{Volume::Shape::kSphere, {}, 5};
  EXPECT_TRUE(Contains(sphere, {0, 0, 80}, across, up, {3, 0, 84}));
  EXPECT_FALSE(Contains(sphere, {0, 0, 80}, across, up, {3.01, 0, 84}));
}

}  // namespace
}  // namespace engine::scene
