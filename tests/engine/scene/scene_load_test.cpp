/*
 * Loads sound scene files and checks what the scripts then receive: properties merged from class
 * defaults and placement, positions and facings, and the order of calls. Load only reads the file
 * and reports progress; Start makes the entities, so each test runs both before it looks into the
 * journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_test_classes.h"

namespace engine::scene {
namespace {

using ::testing::ElementsAre;

TEST(SceneLoad, PlacementsOverrideTheClassDefaultsOneByOne) {
  SceneWorld world;
  ASSERT_TRUE(world.scene.Load("levels/basic.lv", {}));
  ASSERT_TRUE(world.scene.Start());
  auto& entities = world.journal.entities;

  // spot_1 ends with index 1 and level 1, while spot_3 has 3 and 2, so one placement's values do
  // not leak into another of the same class.
  const platform::Tree& kept = entities.at("spot_1")->Properties();
  EXPECT_EQ(kept.Find("index")->AsNumber(), 1);
  EXPECT_EQ(kept.Find("level")->AsNumber(), 1);
  const platform::Tree& changed = entities.at("spot_3")->Properties();
  EXPECT_EQ(changed.Find("index")->AsNumber(), 3);
  EXPECT_EQ(changed.Find("level")->AsNumber(), 2);

  // A group overrides only the members it names, with the type of their defaults.
  const platform::Tree& camera = entities.at("cam_side")->Properties();
  EXPECT_EQ(camera.Find("camera_type")->AsString(), "fixed");
  EXPECT_EQ(camera.Find("camera_lerptime")->AsNumber(), 0.5);
  EXPECT_EQ(*camera.Find("fixed")->Find("pos"), Vec(0, 120, -150));
  EXPECT_EQ(*camera.Find("fixed")->Find("focus"), Vec(0, 0, 0));
  EXPECT_EQ(world.AllProblems(), "");
}

TEST(SceneLoad, PositionsAndFacingsAreReadAndFacingsMadeUnit) {
  SceneWorld world;
  ASSERT_TRUE(world.scene.Load("levels/basic.lv", {}));
  ASSERT_TRUE(world.scene.Start());
  const platform::Entity& spot = *world.journal.entities.at("spot_3");
  EXPECT_EQ(spot.Position(), (platform::Vec3{2.5, 2.5, 54.33}));
  // The comparison is exact, so a facing of any other length fails here even if it points the
  // right way.
  EXPECT_EQ(spot.Forward(), (platform::Vec3{0, 0, -1}));
  EXPECT_EQ(spot.Up(), (platform::Vec3{0, 1, 0}));
  EXPECT_EQ(spot.ResetPoint(), spot.Position());
  const platform::Entity& plain = *world.journal.entities.at("spot_1");
  EXPECT_EQ(plain.Forward(), (platform::Vec3{0, 0, 1}));
  EXPECT_EQ(plain.ClassName(), "spot");
}

TEST(SceneLoad, StartsEveryScriptThenSendsInitInSceneOrderWithIncludesInPlace) {
  SceneWorld world;
  std::vector<double> progress;
  ASSERT_TRUE(world.scene.Load("levels/basic.lv", [&](double p) { progress.push_back(p); }));
  EXPECT_TRUE(world.journal.calls.empty()) << "loading makes no entity";
  ASSERT_TRUE(world.scene.Start());
  // Two full passes: every script's init runs before the first Init input is sent, so an Init
  // handler can count on the other entities being set up. pocket_2 stands between cam_side and
  // spot_last, where its include is placed, not at the end.
  EXPECT_THAT(world.journal.calls,
              ElementsAre("spot_1:init", "spot_3:init", "cam_side:init", "pocket_2:init",
                          "spot_last:init", "spot_1:Init", "spot_3:Init", "cam_side:Init",
                          "pocket_2:Init", "spot_last:Init"));
  // Fatal on purpose, as front() and back() of an empty vector are undefined.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 1);
  // Equal neighbours pass: progress may stand still but not fall back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(world.journal.entities.at("pocket_2")->Properties().Find("index")->AsNumber(), 2);
}

TEST(SceneLoad, UpdateAndPostUpdateReachEveryScriptEachFrame) {
  SceneWorld world;
  // The part that holds pocket_2 is loaded as a scene by itself, which leaves one entity and a
  // short list to compare.
  ASSERT_TRUE(world.scene.Load("levels/parts/pocket.xml", {}));
  ASSERT_TRUE(world.scene.Start());
  world.journal.calls.clear();
  world.scene.Update(1.0 / 60);
  world.scene.PostUpdate(1.0 / 60);
  world.scene.Update(1.0 / 60);
  // The second frame has no PostUpdate, so the list ends on an update: neither call triggers the
  // other.
  EXPECT_THAT(world.journal.calls,
              ElementsAre("pocket_2:update", "pocket_2:post", "pocket_2:update"));
}

}  // namespace
}  // namespace engine::scene
