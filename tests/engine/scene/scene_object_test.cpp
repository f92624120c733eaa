/*
 * Creates objects from template paths in a running scene and checks what each one takes from its
 * template, what it keeps to itself and what a failed creation leaves behind. The fixture loads
 * and starts a scene before each test, since CreateObject gives null without one. Script calls are
 * read back from the journal that the test classes write to, and refusals from AllProblems, which
 * joins the problems of the scene and graph runtimes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_test_classes.h"

namespace engine::scene {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.scene.Load("levels/parts/pocket.xml", {}));
    ASSERT_TRUE(world.scene.Start());
  }
  SceneWorld world;
};

TEST_F(SceneObjects, ATemplateGivesItsClassPropertiesAndHiddenSubObjects) {
  // Whatever loading and starting wrote is dropped, so the exact match below sees just the calls
  // that CreateObject causes.
  world.journal.calls.clear();
  platform::Entity* ball = world.scene.CreateObject("obj/ball", "Ball");
  ASSERT_NE(ball, nullptr);
  // The first entry is the script's Init method, the second an event named Init that reaches
  // EntityEvent afterwards.
  EXPECT_THAT(world.journal.calls, ElementsAre("Ball:init", "Ball:Init"));
  EXPECT_EQ(ball->ClassName(), "ball");
  EXPECT_EQ(ball->Name(), "Ball");
  EXPECT_NE(ball->Script(), nullptr);
  // The ball class is registered with kind "placed", so "object" shows that the template's value
  // replaces the class default.
  EXPECT_EQ(ball->Properties().Find("kind")->AsString(), "object");

  std::vector<std::string> names;
  for (const auto& part : ball->SubObjects()) {
    names.push_back(part.name);
    EXPECT_FALSE(part.shown) << part.name;
  }
  EXPECT_THAT(names, ElementsAre("baiqiu", "ball_1", "ball_2", "ball_3"));
  EXPECT_EQ(ball->SubObjects()[0].model, "art/balls/cue.glb");

  EXPECT_TRUE(ball->ShowSubObject("ball_3"));
  EXPECT_TRUE(ball->SubObjects()[3].shown);
  EXPECT_FALSE(ball->ShowSubObject("ball_16"));
  EXPECT_THAT(world.AllProblems(),
              HasSubstr("obj/ball:1: object \"Ball\" has no sub-object \"ball_16\""));
}

TEST_F(SceneObjects, EachObjectIsItsOwnWithItsOwnId) {
  platform::Entity* first = world.scene.CreateObject("obj/ball", "Ball");
  platform::Entity* second = world.scene.CreateObject("obj/ball", "Ball");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first->Id(), second->Id());
  first->ShowSubObject("ball_1");
  first->SetPosition({1, 2, 3});
  // Index 1 is ball_1, shown a moment ago on the first object alone.
  EXPECT_FALSE(second->SubObjects()[1].shown);
  EXPECT_EQ(second->Position(), (platform::Vec3{0, 0, 0}));
  EXPECT_EQ(world.scene.Find(second->Id()), second);
}

TEST_F(SceneObjects, ResetPointGroupsCollidersAndNames) {
  platform::Entity* ball = world.scene.CreateObject("obj/ball", "Ball");
  ball->SetPosition({10, 2.5, 20});
  ball->SetResetPoint({0, 2.5, -50});
  ball->ReturnToResetPoint();
  EXPECT_EQ(ball->Position(), (platform::Vec3{0, 2.5, -50}));

  ball->JoinGroup("Ball");
  EXPECT_TRUE(ball->InGroup("Ball"));
  EXPECT_THAT(world.scene.GroupMembers("Ball"), ElementsAre(ball));
  ball->LeaveGroup("Ball");
  EXPECT_TRUE(world.scene.GroupMembers("Ball").empty());

  EXPECT_TRUE(ball->SetColliderClass("Body"));
  // A refused class leaves the earlier one in force, so ColliderClass still answers Body.
  EXPECT_FALSE(ball->SetColliderClass("Bodie"));
  EXPECT_EQ(ball->ColliderClass(), "Body");
  EXPECT_THAT(world.AllProblems(), HasSubstr("unknown collider class \"Bodie\""));

  // A registered name need not match the object's own name, here Ball.
  world.scene.RegisterName("Player", *ball);
  EXPECT_EQ(world.scene.FindRegistered("Player"), ball);
  EXPECT_EQ(world.scene.FindRegistered("Nobody"), nullptr);
}

TEST_F(SceneObjects, MissingTemplatesAndUnknownClassesAreRecordedAndNeverCrash) {
  EXPECT_EQ(world.scene.CreateObject("obj/none", "Ghost"), nullptr);
  EXPECT_EQ(world.scene.CreateObject("obj/broken", "Ghost"), nullptr);
  EXPECT_EQ(world.scene.CreateObject("../graph/wiring", "Ghost"), nullptr);

  // A template whose class is unknown still makes its object, without a script.
  platform::Entity* stray = world.scene.CreateObject("obj/stray", "Stray");
  ASSERT_NE(stray, nullptr);
  EXPECT_EQ(stray->Script(), nullptr);
  // No script is there to answer; RecordingScript::EntityEvent would have returned 1.
  EXPECT_EQ(stray->SendEvent("Enter", 1.0), 0);
  EXPECT_TRUE(stray->SubObjects()[0].shown);

  const std::string problems = world.AllProblems();
  EXPECT_THAT(problems, HasSubstr("obj/none: no such file"));
  EXPECT_THAT(problems, HasSubstr("obj/broken:4: malformed XML"));
  EXPECT_THAT(problems, HasSubstr("../graph/wiring: not a path under the assets folder"));
  EXPECT_THAT(problems, HasSubstr("obj/stray:1: unknown class \"nosuch\""));
}

TEST(SceneObjectsUnstarted, NoObjectIsMadeWithoutARunningScene) {
  SceneWorld world;
  // Other tests create from this same path, so the null comes from the scene that was never loaded
  // or started.
  EXPECT_EQ(world.scene.CreateObject("obj/ball", "Ball"), nullptr);
  EXPECT_THAT(world.AllProblems(), HasSubstr("obj/ball: no scene runs"));
}

}  // namespace
}  // namespace engine::scene
