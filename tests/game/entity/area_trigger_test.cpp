// The target areas of the spin lessons, as the level places them: registration under their id, the
// marker on the cloth, and the cue ball's distance from the centre.

#include "game/scripts/entity/area_trigger.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/graph/entities/lesson_kinds.h"
#include "game/scripts/game.h"
#include "support/fake_entity.h"
#include "support/started_game.h"

namespace game {
namespace {

// Loads the real lesson scene. The lesson kinds are registered before Load, so that the scene can
// make its entities by class, and one frame runs before the area is looked up by its id.
class AreaTrigger : public test::StartedGame {
 protected:
  void SetUp() override {
    StartedGame::SetUp();
    RegisterLessonKinds(host.game);
    host.game.game_mgr.SetLevel(MODE_TRAINING, 1);
    ASSERT_TRUE(host.scene.Load("scene/levels/common/lessons.xml", {}));
    ASSERT_TRUE(host.scene.Start());
    host.Frame();
    area = host.game.game_mgr.GetArea("area_training_topspin_1");
    ASSERT_NE(area, nullptr);
  }

  ent_area_trigger* area = nullptr;
};

TEST_F(AreaTrigger, EachAreaOfTheLevelRegistersUnderItsIdAndTheDefaultIdIsArea) {
  ent_area_trigger* backspin = host.game.game_mgr.GetArea("area_training_backspin_1");
  ASSERT_NE(backspin, nullptr);
  EXPECT_NE(backspin, area);
  EXPECT_EQ(area->m_object->ClassName(), "ent_area_trigger");

  ent_area_trigger unnamed(host.game);
  test::FakeEntity entity;
  // Takes the class's own default properties, so the id it registers under is the default one.
  entity.properties = ent_area_trigger::Class(host.game).properties;
  unnamed.Init(entity);
  // Enter is left unhandled and returns 0; it's the Init event, not the Init call above, that
  // registers the area.
  EXPECT_EQ(unnamed.EntityEvent("Enter", 3.0, {}, {}), 0);
  EXPECT_EQ(unnamed.EntityEvent("Init", {}, {}, {}), 1);
  EXPECT_EQ(host.game.game_mgr.GetArea("area"), &unnamed);
}

TEST_F(AreaTrigger, TheMarkerStandsOnTheAreaUntilItIsTakenAway) {
  area->Create();
  platform::Entity* marker = area->m_item;
  ASSERT_NE(marker, nullptr);
  auto* script = dynamic_cast<area_trigger*>(marker->Script());
  ASSERT_NE(script, nullptr) << "the template binds the marker's own script";
  EXPECT_EQ(script->m_object, marker);
  EXPECT_EQ(marker->Name(), "Item");
  EXPECT_TRUE(marker->InGroup("Item"));
  EXPECT_EQ(marker->ColliderClass(), "Item");
  EXPECT_EQ(marker->Position(), area->m_object->Position());
  ASSERT_EQ(marker->SubObjects().size(), 1u);
  EXPECT_TRUE(marker->SubObjects()[0].shown);

  area->Create();
  EXPECT_EQ(host.scene.GroupMembers("Item").size(), 1u) << "showing it again makes no second one";
  // Read again because the second Create is free to replace the marker; only the number in the
  // group is fixed.
  marker = area->m_item;

  area->Remove();
  EXPECT_EQ(area->m_item, nullptr);
  // The old pointer is still read after Remove: the marker is switched off, ungrouped and hidden,
  // but not destroyed on the spot.
  EXPECT_FALSE(marker->ReceivesEvents());
  EXPECT_FALSE(marker->InGroup("Item"));
  EXPECT_FALSE(marker->SubObjects()[0].shown);
  // With no marker left, a second Remove must do nothing and leave no problem reported in the
  // scene.
  area->Remove();
  EXPECT_TRUE(host.scene.Problems().empty()) << host.scene.Problems().front();
}

TEST_F(AreaTrigger, TheDistanceIsFlatAndFromWhereTheLastCreateFoundTheArea) {
  area->m_object->SetPosition({20, 0, 40});
  area->Create();
  platform::CueBall& cue = host.table.Cue();
  cue.SetPosition({23, 2.5, 44});
  // The result is a squared distance in x and z: 3 * 3 + 4 * 4 = 25. Counting the height of 2.5
  // would give 31.25.
  EXPECT_EQ(area->GetCueBallDist2(), 25) << "the ball's height plays no part";

  area->m_object->SetPosition({0, 0, 0});
  // Moving the area alone changes nothing, since the centre is the one stored by the last Create.
  // The next Create picks up the new position.
  EXPECT_EQ(area->GetCueBallDist2(), 25);
  area->Create();
  EXPECT_EQ(area->GetCueBallDist2(), 23.0 * 23 + 44 * 44);

  host.game.g_player = nullptr;
  // Infinity fails any test against a finite radius, so callers need no separate check for a
  // missing cue ball.
  EXPECT_TRUE(std::isinf(area->GetCueBallDist2())) << "no cue ball is never inside";
}

}  // namespace
}  // namespace game
