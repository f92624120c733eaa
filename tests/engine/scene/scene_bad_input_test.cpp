/*
 * Feeds faulty scene files to Load and checks three things together: whether the scene still
 * loads, which problems are recorded, and that the frame calls survive afterwards. The
 * parameterised suite takes one file a case, and the closing test looks at the entities that
 * remain of a faulty scene. A fault in a single entity or include is recorded and loading goes on,
 * while an unreadable file or a wrong root makes Load fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_test_classes.h"

namespace engine::scene {
namespace {

using ::testing::HasSubstr;

// loads is the result expected of Load and of Start alike; problems are pieces of text to find,
// not the full record.
struct BadScene {
  const char* file;
  bool loads;
  std::vector<std::string> problems;
};

// GoogleTest finds this by argument type and prints the file's name for a case, where it would
// otherwise dump the struct's bytes.
void PrintTo(const BadScene& bad, std::ostream* os) {
  *os << bad.file;
}

class SceneBadInput : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneBadInput, IsRecordedWithItsFileAndLineAndNeverCrashes) {
  SceneWorld world;
  EXPECT_EQ(world.scene.Load(GetParam().file, {}), GetParam().loads);
  EXPECT_EQ(world.scene.Start(), GetParam().loads);
  const std::string problems = world.AllProblems();
  // The pieces are sought in one joined text, so neither their order nor a further problem fails
  // the case.
  for (const std::string& expected : GetParam().problems) {
    EXPECT_THAT(problems, HasSubstr(expected));
  }
  // Reached even when Load and Start have failed, so a frame with no running scene has to be
  // harmless too.
  world.scene.Update(0.1);
  world.scene.PostUpdate(0.1);
}

INSTANTIATE_TEST_SUITE_P(
    SceneFiles, SceneBadInput,
    ::testing::Values(
        BadScene{"levels/none.lv", false, {"levels/none.lv: no such file"}},
        BadScene{"/etc/hostname", false, {"/etc/hostname: not a path under the assets folder"}},
        BadScene{"levels/malformed.lv", false, {"levels/malformed.lv:4: malformed XML"}},
        BadScene{"levels/wrong_root.lv",
                 false,
                 {"levels/wrong_root.lv:1: a scene file holds one <scene>"}},
        BadScene{"levels/loop.lv", true, {"levels/loop.lv:2: \"levels/loop.lv\" includes itself"}},
        BadScene{"levels/bad_values.lv",
                 true,
                 {"levels/bad_values.lv:2: unknown class \"nosuch\"",
                  "levels/bad_values.lv:3: class \"spot\" has no property \"colour\"",
                  "levels/bad_values.lv:4: property \"index\" of class \"spot\" wants a number, "
                  "not \"three\"",
                  "levels/bad_values.lv:5: trigger class \"camera\" wants a <box> or a <sphere>",
                  "levels/bad_values.lv:6: cannot include: levels/parts/none.xml: no such file",
                  "levels/bad_values.lv:7: property \"pos\" of class \"camera\" wants 3 numbers, "
                  "not \"1 2\"",
                  "levels/bad_values.lv:7: class \"camera\" has no property group \"pov\"",
                  "levels/bad_values.lv:8: \"at\" wants three numbers, not \"0 0\"",
                  "levels/bad_values.lv:9: class \"spot\" is no trigger and takes no volume"}}),
    [](const ::testing::TestParamInfo<BadScene>& param_info) {
      // GoogleTest takes no slash or dot in a test's name, so "levels/none.lv" becomes
      // "levelsnonelv". Two files that differ only in such characters would clash.
      std::string name;
      for (const char c : std::string(param_info.param.file)) {
        // The cast matters: isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

TEST(SceneBadInputRest, WhatCouldBeReadOfAFaultySceneStillStands) {
  SceneWorld world;
  ASSERT_TRUE(world.scene.Load("levels/bad_values.lv", {}));
  ASSERT_TRUE(world.scene.Start());
  // Of eight entities the unknown class alone is left out; faulty values keep their defaults.
  EXPECT_EQ(world.journal.Matching(":init").size(), 7u);
  EXPECT_EQ(world.journal.entities.at("kept")->Properties().Find("index")->AsNumber(), 4);
  const auto& pos = *world.journal.entities.at("camera")->Properties().Find("fixed")->Find("pos");
  EXPECT_EQ(pos, Vec(0, 0, 0));

  // A world of its own keeps the first scene's init calls out of the count below.
  SceneWorld looped;
  ASSERT_TRUE(looped.scene.Load("levels/loop.lv", {}));
  ASSERT_TRUE(looped.scene.Start());
  EXPECT_EQ(looped.journal.Matching(":init").size(), 1u) << "the loop is read once";
}

}  // namespace
}  // namespace engine::scene
