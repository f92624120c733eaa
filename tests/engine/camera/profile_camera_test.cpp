/*
 * Checks the poses that camera profiles yield and the director's blend into an active profile. The
 * first test hands profiles straight to PoseOfProfile with one shared subject, so the differences
 * come from the profile alone. The second goes through a director: add a profile, activate it with
 * a blend time, advance the clock, then ask for the pose, passing the earlier view in on each
 * call. Positions are compared by distance, within a thousandth of a unit.
 */
#include "engine/camera/profile_camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::camera {
namespace {

constexpr double kHalfPi = 1.5707963267948966;

void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
  EXPECT_LT(glm::distance(a, b), 1e-3f) << what << ": " << a.x << "," << a.y << "," << a.z;
}

TEST(CameraProfile, EachKindIsPlacedFromItsOwnFields) {
  const CameraSubject subject{{10, 2.5f, -40}, kHalfPi, 0.5};  // the shot points up the table, +z
  platform::CameraProfile fixed{.type = platform::CameraKind::kFixed, .pos = {90, 300, 0}};
  CameraPose pose = PoseOfProfile(fixed, subject);
  ExpectNear(pose.eye, {90, 300, 0}, "fixed eye");
  ExpectNear(pose.target, {0, 0, 0}, "fixed focus");
  EXPECT_FLOAT_EQ(pose.fov_y, 0.5f);

  // The offset's x runs along the shot, here +z, so the eye's z is -40 - 30 = -70 and the focus's
  // is -40 + 40 = 0. The offset's z runs to the shot's right, here -x: 10 - 5 = 5.
  platform::CameraProfile local{.type = platform::CameraKind::kFixedLocalOffset,
                                .pos_offset = {-30, 20, 0},
                                .focus_offset = {40, 0, 5}};
  pose = PoseOfProfile(local, subject);
  ExpectNear(pose.eye, {10, 22.5f, -70}, "offset behind along the shot");
  ExpectNear(pose.target, {5, 2.5f, 0}, "focus ahead, +z of the offset to the shot's right");

  // theta lies above maxtheta on purpose, and the subject's 0.5 gives the distance 50 + 0.5 * (350
  // - 50) = 200.
  platform::CameraProfile ball{.type = platform::CameraKind::kTrackball,
                               .theta = 1.5,
                               .mintheta = 0.2,
                               .maxtheta = 1.2,
                               .mindist = 50,
                               .maxdist = 350};
  pose = PoseOfProfile(ball, subject);
  ExpectNear(pose.target, subject.target, "the orbit looks at the target");
  const glm::vec3 off = pose.eye - subject.target;
  EXPECT_NEAR(glm::length(off), 200, 1e-2) << "halfway between the distance limits";
  EXPECT_NEAR(std::asin(off.y / glm::length(off)), 1.2, 1e-4) << "lift clamped to maxtheta";
  EXPECT_LT(off.z, 0) << "behind the shot";
  EXPECT_NEAR(off.x, 0, 1e-3);
}

TEST(CameraProfile, TheDirectorsProfileBlendsInFromTheViewBefore) {
  CameraDirector director;
  const CameraSubject subject{{0, 2.5f, 0}, 0, 0};
  const CameraPose before = AboveTable(16.0f / 9);
  EXPECT_FALSE(DirectedPose(director, before, subject)) << "the match camera is in use";

  const int index =
      director.AddProfile({.type = platform::CameraKind::kFixedPos, .pos = {0, 60, -120}});
  director.Activate(index, 2.0);
  auto pose = DirectedPose(director, before, subject);
  ASSERT_TRUE(pose);
  ExpectNear(pose->eye, before.eye, "the blend starts where the view was");
  // One second of the two is the midpoint, where an eased and a linear blend agree.
  director.Update(1.0);
  pose = DirectedPose(director, before, subject);
  ExpectNear(pose->eye, (before.eye + glm::vec3(0, 60, -120)) / 2.0f, "halfway, eased");
  director.Update(5.0);
  pose = DirectedPose(director, before, subject);
  ExpectNear(pose->eye, {0, 60, -120}, "done");
  ExpectNear(pose->target, subject.target, "fixed position looks at the target");
}

}  // namespace
}  // namespace engine::camera
