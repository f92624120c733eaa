// Pocket markers, the volume that returns a ball, and the camera triggers.

#include "game/scripts/entity/table_markers.h"

#include <gtest/gtest.h>

#include "support/fake_entity.h"
#include "support/started_game.h"

namespace game {
namespace {

using platform::Tree;

class TableMarkers : public test::StartedGame {};

TEST_F(TableMarkers, APocketMarkerRegistersItsPocketOnce) {
  call marker(host.game);
  test::FakeEntity entity;
  entity.properties = Tree(Tree::Object{{"index", 4}});
  marker.Init(entity);
  EXPECT_EQ(marker.EntityEvent("Init", {}, {}, {}), 1);
  // Only Init registers the pocket. Enter returns 0 and must not add a second 4 to the list.
  EXPECT_EQ(marker.EntityEvent("Enter", {}, {}, {}), 0);
  ASSERT_TRUE(host.game.game_mgr.m_calls.has_value());
  EXPECT_EQ(*host.game.game_mgr.m_calls, std::vector<int>{4});
}

TEST_F(TableMarkers, ACameraTriggerMakesItsProfileOnceAndActivatesItEachTime) {
  camera_ent trigger(host.game);
  test::FakeEntity entity;
  // Starts from the class's defaults and overrides only what a fixed camera needs, so the
  // remaining properties are present as they would be in a level.
  entity.properties = camera_ent::Class(host.game).properties;
  entity.properties["camera_type"] = "fixed";
  entity.properties["camera_lerptime"] = 0.5;
  entity.properties["fixed"]["pos"] = Tree(Tree::Array{0, 160, -190});
  trigger.Init(entity);

  EXPECT_EQ(trigger.EntityEvent("Enter", 7.0, {}, {}), 1);
  // The first event creates the profile and keeps its index; later activations reuse it.
  EXPECT_EQ(trigger.m_index, 1);
  ASSERT_NE(host.camera.Active(), nullptr);
  EXPECT_EQ(host.camera.Active()->pos[1], 160);
  EXPECT_FALSE(host.camera.TargetUp());
  trigger.Input("Activate", true);
  // Profile numbers count up, so getting 2 here means that Enter and Activate together added just
  // profile 1.
  EXPECT_EQ(host.camera.AddProfile({}), 2) << "the trigger added one profile in all";
  EXPECT_EQ(trigger.EntityEvent("Leave", 7.0, {}, {}), 1);
}

TEST_F(TableMarkers, ACameraTriggerOfAnUnknownTypeMakesNothingAndHandlesNothing) {
  camera_ent trigger(host.game);
  test::FakeEntity entity;
  entity.properties = camera_ent::Class(host.game).properties;
  entity.properties["camera_type"] = "orbit";
  trigger.Init(entity);
  EXPECT_EQ(trigger.EntityEvent("Enter", 7.0, {}, {}), 0);
  // Sent twice because the first failure leaves m_index at -1: the trigger tries again and must
  // fail the same way, with no camera made active.
  EXPECT_EQ(trigger.EntityEvent("Enter", 7.0, {}, {}), 0);
  EXPECT_EQ(trigger.m_index, -1);
  EXPECT_EQ(host.camera.Active(), nullptr);
}

TEST_F(TableMarkers, TheCheckVolumePutsAnEntityBackWhereItWasCreated) {
  // The level scene's own spot entities stand in for balls here.
  struct Spot final : platform::EntityScript {};
  // The class must be registered before Load, so that the level's spots become entities. The stub
  // script keeps them from making real balls.
  host.scene.RegisterClass("createball", {Tree(Tree::Object{{"index", 1}}), false,
                                          [] { return std::make_unique<Spot>(); }});
  ASSERT_TRUE(host.scene.Load("scene/levels/room1/room1.lv", {}));
  ASSERT_TRUE(host.scene.Start());
  platform::Entity* spot = nullptr;
  // Ids are tried from 1 upwards until the first spot turns up; ids with no entity are passed
  // over.
  for (platform::EntityId id = 1; id < 100 && spot == nullptr; ++id) {
    platform::Entity* e = host.scene.Find(id);
    if (e != nullptr && e->ClassName() == "createball") spot = e;
  }
  ASSERT_NE(spot, nullptr);
  // Taken before the move. The volume must restore the position of creation, not the one the
  // entity had on entering.
  const platform::Vec3 home = spot->Position();
  spot->SetPosition({1, -30, 1});

  ballcheck check(host.game);
  test::FakeEntity volume;
  check.Init(volume);
  // The event carries the entering entity's id as a number, and the volume uses it to find the
  // entity in the scene.
  EXPECT_EQ(check.EntityEvent("Enter", static_cast<double>(spot->Id()), {}, {}), 1);
  EXPECT_EQ(spot->Position(), home);
  EXPECT_EQ(check.EntityEvent("Enter", 9999.0, {}, {}), 1) << "an unknown id changes nothing";
}

}  // namespace
}  // namespace game
