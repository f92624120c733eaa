#include "engine/camera/table_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/camera/match_view.h"
#include "engine/camera/table_sizes.h"

namespace engine::camera {
namespace {

// The view from above looks straight down, the table's length across the screen, and fills the
// frame under the band the match's cards take, at each of the layout's shapes.
TEST(CameraTable, TopViewFillsTheFrameUnderTheCards) {
  for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {800, 480}}) {
    const CameraPose pose = AboveTable(static_cast<float>(width) / height);
    const float top = kCardsShare * static_cast<float>(height);
    float left = 1e9f, right = -1e9f, high = 1e9f, low = -1e9f;
    for (const float x : {-kTableOuterHalfWidth, kTableOuterHalfWidth}) {
      for (const float z : {-kTableOuterHalfLength, kTableOuterHalfLength}) {
        const glm::vec2 p = ProjectToPixel(pose, {x, kRailTop, z}, width, height);
        left = std::min(left, p.x), right = std::max(right, p.x);
        high = std::min(high, p.y), low = std::max(low, p.y);
      }
    }
    EXPECT_GT(high, top) << width << "x" << height << ": the rails clear the cards";
    EXPECT_LT(low, static_cast<float>(height));
    EXPECT_GT(left, 0);
    EXPECT_LT(right, static_cast<float>(width));
    // Filled: the whole height under the cards, or the whole width, is nearly all table.
    const bool tall = (low - high) > 0.9f * (static_cast<float>(height) - top);
    const bool wide = (right - left) > 0.85f * static_cast<float>(width);
    EXPECT_TRUE(tall || wide) << width << "x" << height;
    // Straight down: the head and the foot on one line, the head on the left, no rail leaning.
    const glm::vec2 head = ProjectToPixel(pose, {0, 0, -100}, width, height);
    const glm::vec2 foot = ProjectToPixel(pose, {0, 0, 100}, width, height);
    EXPECT_NEAR(head.y, foot.y, 0.5f);
    EXPECT_LT(head.x, foot.x);
    const glm::vec2 near_rail = ProjectToPixel(pose, {-50, 0, 0}, width, height);
    const glm::vec2 far_rail = ProjectToPixel(pose, {50, 0, 0}, width, height);
    const glm::vec2 middle = ProjectToPixel(pose, {0, 0, 0}, width, height);
    EXPECT_NEAR(near_rail.y - middle.y, middle.y - far_rail.y, 0.5f);
    EXPECT_NEAR(middle.x, width / 2.0f, 0.5f);
  }
}

TEST(CameraTable, ABlendRunsFromOneViewToTheOther) {
  const CameraPose a = AboveTable(1.5f);
  CameraPose b;
  b.eye = {10, 40, -90};
  b.target = {10, 0, 20};
  b.up = {0, 1, 0};
  b.fov_y = 0.8f;
  EXPECT_EQ(Blend(a, b, 0).eye, a.eye);
  EXPECT_EQ(Blend(a, b, 0).shift, a.shift);
  EXPECT_EQ(Blend(a, b, 1).eye, b.eye);
  EXPECT_EQ(Blend(a, b, 1).shift, b.shift);
  const CameraPose half = Blend(a, b, 0.5f);
  EXPECT_NEAR(glm::length(half.up), 1, 1e-5f);
  EXPECT_NEAR(half.fov_y, (a.fov_y + b.fov_y) / 2, 1e-5f);
}

// Views of each kind the match shows: straight down with the lens shifted, and behind the cue,
// tilted, at the layout's shapes.
std::vector<std::pair<CameraPose, float>> Views() {
  std::vector<std::pair<CameraPose, float>> views;
  for (const float aspect : {16.0f / 9, 4.0f / 3, 5.0f / 3}) {
    views.push_back({AboveTable(aspect), aspect});
    const CueDistances d{150, 60, 1};
    views.push_back({CueViewPose({{-20, 2.5f, -60}, {50, 100}, 1.1, d, 0, 0}, aspect), aspect});
    views.push_back({CueViewPose({{30, 2.5f, 70}, {50, 100}, 4.0, d, 1, 0}, aspect), aspect});
  }
  return views;
}

TEST(CameraTable, APointOfTheFrameLeadsBackToTheTablePointDrawnThere) {
  for (const auto& [pose, aspect] : Views()) {
    for (const float height : {0.0f, 2.5f}) {
      for (const glm::vec3 point : {glm::vec3{0, height, 0}, glm::vec3{-45, height, -95},
                                    glm::vec3{48, height, 30}, glm::vec3{-10, height, 80}}) {
        const auto device = ProjectToDevice(pose, point, aspect);
        ASSERT_TRUE(device.has_value());
        const auto back = PointOnLevel(pose, *device, aspect, height);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->x, point.x, 2e-3) << aspect;
        EXPECT_NEAR(back->y, height, 1e-9);
        EXPECT_NEAR(back->z, point.z, 2e-3) << aspect;
      }
    }
  }
}

TEST(CameraTable, AScreenPointIsItsPlaceAcrossTheFrameWithYUpward) {
  const glm::dvec2 size{1280, 720};
  EXPECT_EQ(DeviceOfScreen({0, 0}, size), glm::dvec2(-1, -1));
  EXPECT_EQ(DeviceOfScreen({1280, 720}, size), glm::dvec2(1, 1));
  EXPECT_EQ(DeviceOfScreen({320, 540}, size), glm::dvec2(-0.5, 0.5));
  EXPECT_EQ(ScreenOfDevice({-0.5, 0.5}, size), glm::dvec2(320, 540));
  // The pixel row, counted from the top, is the screen's height less the screen point's y.
  const CameraPose pose = AboveTable(16.0f / 9);
  const glm::vec3 spot{20, 0, -60};
  const glm::vec2 pixel = ProjectToPixel(pose, spot, 1280, 720);
  const glm::dvec2 screen =
      ScreenOfDevice(glm::dvec2(*ProjectToDevice(pose, spot, 16.0f / 9)), size);
  EXPECT_NEAR(screen.x, pixel.x, 1e-3);
  EXPECT_NEAR(screen.y, 720 - pixel.y, 1e-3);
}

TEST(CameraTable, NoTablePointLiesAtOrAboveTheHorizonOrBehindTheEye) {
  CameraPose level;  // an eye over the head rail looking level up the table
  level.eye = {0, 20, -150};
  level.target = {0, 20, 0};
  level.up = {0, 1, 0};
  const float aspect = 16.0f / 9;
  EXPECT_FALSE(PointOnLevel(level, {0, 0.5}, aspect, 2.5)) << "over the horizon";
  EXPECT_FALSE(PointOnLevel(level, {0.3, 0}, aspect, 2.5)) << "on the horizon";
  const auto below = PointOnLevel(level, {0, -0.5}, aspect, 2.5);
  ASSERT_TRUE(below.has_value());
  EXPECT_GT(below->z, level.eye.z) << "ahead of the eye";
  EXPECT_FALSE(PointOnLevel(level, {0, -0.5}, aspect, 30)) << "a plane over the eye";
  EXPECT_FALSE(ProjectToDevice(level, {0, 2.5f, -200}, aspect)) << "behind the eye";
}

}  // namespace
}  // namespace engine::camera
