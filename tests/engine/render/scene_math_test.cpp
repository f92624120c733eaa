/*
 * Checks the parts of rendering that are plain arithmetic: the turning of the balls from their
 * spin, and the painted surroundings of each room. Orientations are rotation matrices from ball to
 * world, compared before and after a turn.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ball_spin.h"
#include "engine/render/environment_map.h"
#include "engine/render/room_style.h"

namespace engine::render {
namespace {

constexpr float kHalfPi = 1.57079632679f;

TEST(RenderBallSpin, RollingTurnsTheTopOfTheBallForward) {
  BallSpin spin;
  const int ball = 5;
  // Rolling toward +z without slipping spins the ball about +x at v / R.
  const glm::vec3 top_in_ball = glm::transpose(spin.Orientation(ball)) * glm::vec3(0, 1, 0);
  // A rate of 2 pi for 0.25 s is a quarter turn, which carries the top of the ball to +z.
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
  // The simulation moves first, since the spin is handed its state after the step.
  simulation.Advance(0.05);
  spin.Advance(simulation, 0.05);
  EXPECT_NE(before, spin.Orientation(0));
  EXPECT_EQ(BallSpin().Orientation(1), spin.Orientation(1));  // not on the table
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
    // Index 36 of an 8 by 8 face, times 3 bytes, plus 1 is the green of row 4, column 4. Faces 2
    // and 3 look up and down.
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
