#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/render/ball_spin.h"
#include "engine/render/environment_map.h"
#include "engine/render/room_style.h"
#include "engine/render/table_camera.h"
#include "engine/render/table_mesh.h"

namespace engine::render {
namespace {

constexpr float kHalfPi = 1.57079632679f;

TEST(RenderBallSpin, RollingTurnsTheTopOfTheBallForward) {
  BallSpin spin;
  const int ball = 5;
  // Rolling toward +z without slipping spins the ball about +x at v / R.
  const glm::vec3 top_in_ball = glm::transpose(spin.Orientation(ball)) * glm::vec3(0, 1, 0);
  spin.Turn(ball, {kHalfPi * 4, 0, 0}, 0.25f);
  const glm::vec3 now = spin.Orientation(ball) * top_in_ball;
  EXPECT_NEAR(now.x, 0, 1e-4);
  EXPECT_NEAR(now.y, 0, 1e-4);
  EXPECT_NEAR(now.z, 1, 1e-4);
  // Another ball is left as it was.
  EXPECT_EQ(BallSpin().Orientation(6), spin.Orientation(6));
}

TEST(RenderBallSpin, AdvanceFollowsTheSimulationsSpin) {
  physics::Simulation simulation;
  ASSERT_EQ(simulation.Place(0, 0, -50), physics::PlaceError::kNone);
  physics::Stroke stroke;
  stroke.speed = 100;
  ASSERT_EQ(simulation.Strike(stroke), physics::StrokeError::kNone);
  BallSpin spin;
  const glm::mat3 before = spin.Orientation(0);
  simulation.Advance(0.05);
  spin.Advance(simulation, 0.05);
  EXPECT_NE(before, spin.Orientation(0));
  EXPECT_EQ(BallSpin().Orientation(1), spin.Orientation(1));  // not on the table
}

// The view from above looks straight down, the table's length across the screen, and fills the
// frame under the band the match's cards take, at each of the layout's shapes.
TEST(RenderCamera, TopViewFillsTheFrameUnderTheCards) {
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

TEST(RenderCamera, ABlendRunsFromOneViewToTheOther) {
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

TEST(RenderRooms, SevenDistinctRoomsEachMirroredInItsOwnMap) {
  std::set<std::string> names;
  std::set<std::vector<std::uint8_t>> maps;
  for (const RoomStyle& room : Rooms()) {
    names.emplace(room.name);
    const auto faces = PaintEnvironment(room, 8);
    maps.insert(faces[4]);
    // The lamp overhead outshines the cloth below.
    const std::size_t middle = (4 * 8 + 4) * 3;
    EXPECT_GT(faces[2][middle + 1], faces[3][middle + 1]) << room.name;
  }
  EXPECT_EQ(names, (std::set<std::string>{"taiqiushi", "canguan", "room1", "bieshu", "room4",
                                          "room5", "room6"}));
  EXPECT_EQ(maps.size(), 7u);
  EXPECT_EQ(RoomNamed("nowhere").name, Rooms()[0].name);
  EXPECT_EQ(RoomNamed("room5").name, "room5");
}

}  // namespace
}  // namespace engine::render
