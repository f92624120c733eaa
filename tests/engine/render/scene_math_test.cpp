#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ball_spin.h"
#include "engine/render/environment_map.h"
#include "engine/render/room_style.h"
#include "engine/render/table_camera.h"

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

TEST(RenderCamera, TopViewShowsTheWholeTableLengthwiseAcrossTheScreen) {
  const int width = 1280, height = 720;
  const CameraPose pose = AboveTable(static_cast<float>(width) / height);
  const glm::vec2 centre = ProjectToPixel(pose, {0, 0, 0}, width, height);
  EXPECT_NEAR(centre.x, width / 2.0, 1);
  EXPECT_NEAR(centre.y, height / 2.0, 1);
  for (const physics::Pocket& pocket : physics::StandardTable().pockets) {
    const glm::vec2 p = ProjectToPixel(
        pose, {static_cast<float>(pocket.hole.x), 0, static_cast<float>(pocket.hole.z)}, width,
        height);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, width);
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, height);
  }
  const glm::vec2 head = ProjectToPixel(pose, {0, 0, -100}, width, height);
  const glm::vec2 foot = ProjectToPixel(pose, {0, 0, 100}, width, height);
  EXPECT_GT(foot.x - head.x, width * 0.6);
}

TEST(RenderCamera, BehindTheCueLooksDownTheShot) {
  const glm::vec3 cue_ball{10, 2.5f, -40};
  for (const bool close_up : {false, true}) {
    const CameraPose pose = BehindCue(cue_ball, kHalfPi, close_up);
    EXPECT_LT(pose.eye.z, cue_ball.z);  // behind it when the cue points up the table
    const glm::vec2 ahead = ProjectToPixel(pose, cue_ball + glm::vec3(0, 0, 30), 800, 600);
    EXPECT_NEAR(ahead.x, 400, 1);
  }
  const CameraPose a = AboveTable(1.5f), b = BehindCue(cue_ball, 0, false);
  EXPECT_EQ(Blend(a, b, 0).eye, a.eye);
  EXPECT_EQ(Blend(a, b, 1).eye, b.eye);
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
