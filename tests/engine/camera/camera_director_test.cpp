/*
 * Checks that the director numbers its profiles from 1, ignores an index it never gave out and
 * blends a newly activated profile in over the time asked for.
 */
#include "engine/camera/camera_director.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CameraDirector, ProfilesCountFromOneAndBlendInOverTheirTime) {
  CameraDirector camera;
  EXPECT_EQ(camera.Active(), nullptr);
  platform::CameraProfile high;
  high.pos = {0, 300, 0};
  EXPECT_EQ(camera.AddProfile(high), 1);
  EXPECT_EQ(camera.AddProfile({}), 2);

  camera.Activate(0, 1);  // no such profile
  EXPECT_EQ(camera.Active(), nullptr);
  camera.Activate(1, 2);
  ASSERT_NE(camera.Active(), nullptr);
  EXPECT_EQ(camera.Active()->pos[1], 300);
  EXPECT_EQ(camera.Blend(), 0);
  camera.Update(1);
  EXPECT_DOUBLE_EQ(camera.Blend(), 0.5);
  // Six units have now passed against a blend time of 2, so the fraction is held at 1 instead of
  // reaching 3.
  camera.Update(5);
  EXPECT_EQ(camera.Blend(), 1);
  camera.Activate(2, 0);
  EXPECT_EQ(camera.Blend(), 1) << "no blend time: at once";
}

}  // namespace
}  // namespace engine
