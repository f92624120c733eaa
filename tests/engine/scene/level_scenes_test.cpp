// The seven level scenes of the game load cleanly and place the shared table: a cue-ball spot,
// the rack spots where the rack rule puts them, six pocket markers, the check volume and the
// computer opponent.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graph/graph_runtime.h"
#include "engine/scene/scene_runtime.h"
#include "engine/table/rack.h"
#include "support/test_host.h"

namespace engine::scene {
namespace {

// Remembers the entity it was made for.
class Placed final : public platform::EntityScript {
 public:
  explicit Placed(std::vector<platform::Entity*>& placed) : placed_(placed) {}
  void Init(platform::Entity& entity) override { placed_.push_back(&entity); }

 private:
  std::vector<platform::Entity*>& placed_;
};

platform::EntityClass ClassWith(platform::Tree::Object properties, bool trigger,
                                std::vector<platform::Entity*>& placed) {
  return {platform::Tree(std::move(properties)), trigger,
          [&placed] { return std::make_unique<Placed>(placed); }};
}

// The spots and areas of the tutorial and the lessons, which every level holds too.
void RegisterLessonPlaces(SceneRuntime& scene, std::vector<platform::Entity*>& placed) {
  scene.RegisterClass("createball_tutorial", ClassWith({{"index", 1}}, false, placed));
  scene.RegisterClass("createball_training",
                      ClassWith({{"index", 1}, {"level", 1}}, false, placed));
  scene.RegisterClass("ent_area_trigger", ClassWith({{"id", "area"}}, false, placed));
}

TEST(LevelScenes, EveryLevelPlacesTheSharedTable) {
  const char* levels[] = {"taiqiushi", "canguan", "room1", "bieshu", "room4", "room5", "room6"};
  for (const char* level : levels) {
    SCOPED_TRACE(level);
    test::CapturingLog log;
    graph::GraphRuntime graphs(BAIZE_ASSETS, log);
    SceneRuntime scene(BAIZE_ASSETS, log, graphs);
    std::vector<platform::Entity*> placed;
    scene.RegisterClass("createball", ClassWith({{"index", 1}}, false, placed));
    scene.RegisterClass("call", ClassWith({{"index", 1}}, false, placed));
    scene.RegisterClass("ballcheck", ClassWith({{"index", 1}}, true, placed));
    scene.RegisterClass("ai_player", ClassWith({}, false, placed));
    RegisterLessonPlaces(scene, placed);
    const std::string path = std::string("scene/levels/") + level + "/" + level + ".lv";
    ASSERT_TRUE(scene.Load(path, {}));
    ASSERT_TRUE(scene.Start());
    EXPECT_TRUE(scene.Problems().empty()) << scene.Problems().front();

    std::map<std::string, int> count;
    for (platform::Entity* entity : placed) {
      const std::string kind(entity->ClassName());
      ++count[kind];
      if (kind != "createball") continue;
      const int spot = static_cast<int>(entity->Properties().Find("index")->AsNumber());
      if (spot == 0) continue;
      const table::Flat expected = table::RackSpot(spot);
      EXPECT_NEAR(entity->Position()[0], expected.x, 1e-3) << "spot " << spot;
      EXPECT_NEAR(entity->Position()[2], expected.z, 1e-3) << "spot " << spot;
    }
    EXPECT_EQ(count["createball"], 16);
    EXPECT_EQ(count["call"], 6);
    EXPECT_EQ(count["ballcheck"], 1);
    EXPECT_EQ(count["ai_player"], 1);
    // The tutorial's and both lessons' places: a cue-ball spot and ball spots for each, and an
    // area for each lesson.
    EXPECT_GE(count["createball_tutorial"], 2);
    EXPECT_GE(count["createball_training"], 4);
    EXPECT_EQ(count["ent_area_trigger"], 2);
  }
}

}  // namespace
}  // namespace engine::scene

namespace engine::scene {
namespace {

TEST(LevelScenes, TheBallTemplateHasThePartOfEveryBall) {
  test::CapturingLog log;
  graph::GraphRuntime graphs(BAIZE_ASSETS, log);
  SceneRuntime scene(BAIZE_ASSETS, log, graphs);
  std::vector<platform::Entity*> placed;
  scene.RegisterClass("ball", ClassWith({}, false, placed));
  scene.RegisterClass("ai_player", ClassWith({}, false, placed));
  scene.RegisterClass("createball", ClassWith({{"index", 1}}, false, placed));
  scene.RegisterClass("call", ClassWith({{"index", 1}}, false, placed));
  scene.RegisterClass("ballcheck", ClassWith({{"index", 1}}, true, placed));
  RegisterLessonPlaces(scene, placed);
  ASSERT_TRUE(scene.Load("scene/levels/room1/room1.lv", {}));
  ASSERT_TRUE(scene.Start());
  platform::Entity* ball = scene.CreateObject("obj/ball", "Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->ShowSubObject("baiqiu"));
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(ball->ShowSubObject("ball_" + std::to_string(n)));
  EXPECT_TRUE(scene.Problems().empty()) << scene.Problems().front();
}

}  // namespace
}  // namespace engine::scene
