// The match camera on a real match table: it follows the cue, closes in for the stroke, blends
// every change of view and gives way to the director's set-ups.

#include "engine/camera/match_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/camera/match_view.h"
#include "engine/camera/table_sizes.h"

namespace engine::camera {
namespace {

constexpr float kAspect = 16.0f / 9;
constexpr double kFrame = 1.0 / 60;
constexpr double kPi = std::numbers::pi;

class CameraMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    match.Cue().SetPosition({0, 2.5, -50});
    match.ObjectBall(1).SetPosition({20, 2.5, 40});
    match.ObjectBall(2).SetPosition({-30, 2.5, 60});
    camera.Snap();
    Run(kFrame);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      match.Update(kFrame);
      director.Update(kFrame);
      camera.Update(match, director, kAspect, kFrame);
    }
  }
  glm::vec3 CueBall() const { return {0, 2.5f, -50}; }
  // Where the eye stands from the cue ball, flat on the cloth, as a unit.
  glm::vec2 EyeFrom() const {
    const glm::vec3 d = camera.Pose().eye - CueBall();
    return glm::normalize(glm::vec2(d.x, d.z));
  }
  float EyeDistance() const { return glm::distance(camera.Pose().eye, CueBall()); }

  table::MatchTable match;
  CameraDirector director;
  MatchCamera camera;
};

TEST_F(CameraMatch, StandsBehindTheCueAndTurnsWithItWithoutAJump) {
  for (double angle : {kPi / 2, 0.3, kPi, -2.0, kPi / 2 + 0.05}) {
    const glm::vec2 before = EyeFrom();
    match.Service().TurnCueTo(angle, 0);
    Run(kFrame);
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    const float turned = glm::dot(EyeFrom(), -dir);
    if (glm::dot(before, -dir) < 0.99f) {
      EXPECT_LT(turned, 0.999f) << "one frame after a turn to " << angle << " is still on its way";
    }
    Run(0.5);
    EXPECT_GT(glm::dot(EyeFrom(), -dir), 0.9995f) << "settled behind the cue at " << angle;
    const glm::vec3 look = camera.Pose().target - CueBall();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(look.x, look.z)), dir), 0.9995f)
        << "looking down the shot";
    EXPECT_GT(camera.Pose().eye.y, CueBall().y + 20) << "high enough to see over the balls";
  }
}

TEST_F(CameraMatch, TheCloseUpComesInWithTheStrokeAndGoesWithIt) {
  match.Service().TurnCueToBall(1);
  Run(2.0);  // settled on the new shot
  const float far = EyeDistance();
  // The close-up is a setting: on its own it moves nothing until a stroke is drawn back.
  match.Service().SetCloseUp(true);
  Run(0.6);
  EXPECT_NEAR(EyeDistance(), far, 0.5f) << "aiming with the close-up on";
  match.Service().SetPullBack(0.3);
  Run(kFrame);
  EXPECT_LT(EyeDistance(), far);
  EXPECT_GT(EyeDistance(), far - 10) << "eased in, not cut";
  Run(0.6);
  EXPECT_LT(EyeDistance(), 0.6f * far);
  // The pulled-back cue's tip, a ball and a full pull-back behind the cue ball, is in the frame.
  const double a = match.Service().CueAngle();
  const glm::vec3 tip = CueBall() - glm::vec3(std::cos(a), 0, std::sin(a)) * 26.0f;
  const glm::vec2 px = ProjectToPixel(camera.Pose(), tip, 1280, 720);
  EXPECT_GT(px.y, 0);
  EXPECT_LT(px.y, 720);
  EXPECT_LT(std::abs(px.x - 640), 100);
  // Let go without a stroke, and the view goes back to aiming.
  match.Service().SetPullBack(0);
  Run(1.0);
  EXPECT_NEAR(EyeDistance(), far, 0.5f);
}

TEST_F(CameraMatch, AChangeOfTypeBlendsOverFramesAndSnapJumps) {
  Run(0.5);
  const CameraPose behind = camera.Pose();
  const CameraPose above = AboveTable(kAspect);
  match.Service().SetCameraType(2);
  Run(kFrame);
  const float gone = glm::distance(camera.Pose().eye, behind.eye);
  EXPECT_GT(gone, 0);
  EXPECT_LT(gone, 0.1f * glm::distance(above.eye, behind.eye)) << "the first frame barely moves";
  Run(1.0);
  EXPECT_LT(glm::distance(camera.Pose().eye, above.eye), 1e-3f) << "arrived from above";

  match.Service().SetCameraType(1);
  camera.Snap();
  Run(kFrame);
  EXPECT_LT(glm::distance(camera.Pose().eye, behind.eye), 0.5f) << "a snap shows the view at once";
}

TEST_F(CameraMatch, TheDirectorsProfileWinsWhileActive) {
  const int index = director.AddProfile(
      {.type = platform::CameraKind::kFixed, .pos = {0, 150, -160}, .focus = {0, 0, 10}});
  director.Activate(index, 0.5);
  Run(kFrame);
  EXPECT_GT(glm::distance(camera.Pose().eye, glm::vec3(0, 150, -160)), 1) << "blending in";
  match.Service().SetCameraType(2);
  match.Service().SetCloseUp(true);
  Run(1.0);
  EXPECT_LT(glm::distance(camera.Pose().eye, glm::vec3(0, 150, -160)), 1e-3f);
  EXPECT_LT(glm::distance(camera.Pose().target, glm::vec3(0, 0, 10)), 1e-3f);
}

TEST_F(CameraMatch, WhileTheBallsRunTheViewRisesOverTheTableAndReturnsForTheNextTurn) {
  match.Service().TurnCueToBall(1);
  Run(0.6);
  const CameraPose aiming = camera.Pose();
  ASSERT_TRUE(match.Service().Strike(150000));
  Run(1.2);
  ASSERT_TRUE(match.Service().ShotRunning());
  EXPECT_GT(camera.Pose().eye.y, aiming.eye.y + 40);
  for (float x : {-50.0f, 50.0f}) {
    for (float z : {-100.0f, 100.0f}) {
      const glm::vec2 px = ProjectToPixel(camera.Pose(), {x, 0, z}, 1280, 720);
      EXPECT_TRUE(px.x > 0 && px.x < 1280 && px.y > 0 && px.y < 720) << "corner " << x << "," << z;
    }
  }
  for (int i = 0; i < 60 * 30 && match.Service().ShotRunning(); ++i) Run(kFrame);
  ASSERT_FALSE(match.Service().ShotRunning());
  Run(1.5);
  const platform::Position stop = match.World().PositionOf(0);
  const glm::vec3 from = camera.Pose().eye - glm::vec3(stop[0], stop[1], stop[2]);
  const double a = match.Service().CueAngle();
  EXPECT_GT(
      glm::dot(glm::normalize(glm::vec2(from.x, from.z)), -glm::vec2(std::cos(a), std::sin(a))),
      0.999f)
      << "behind the cue ball where it stopped";
  EXPECT_LT(camera.Pose().eye.y, aiming.eye.y + 40) << "down from the raised view";
}

// The view behind the cue keeps the cue ball, the object ball and its path to the rail in the
// frame under the cards, aiming and in the close-up, wherever the shot goes; and by a rail the
// cushion hides none of the cue ball.
TEST(CameraMatchView, TheShotsPointsAreInTheFrame) {
  struct Case {
    glm::vec2 cue, object;
    double cut;  // radians off full ball
  };
  const Case cases[] = {
      {{0, -80}, {0, 80}, 0},          // the length of the table
      {{-40, -90}, {40, 90}, 0.1},     // corner to corner
      {{30, 0}, {-30, 5}, 0.3},        // across the table toward a side pocket
      {{0, -20}, {10, -5}, 0.6},       // short, a thin cut
      {{-45, 95}, {45, -95}, -0.2},    // from a corner back down the table
      {{47.4f, 10}, {-20, 20}, 0.2},   // frozen to a long rail, away from it
      {{5, -97.4f}, {-10, 60}, -0.1},  // frozen to the head rail
  };
  const glm::vec2 half{50, 100};
  for (const Case& c : cases) {
    const glm::vec3 cue{c.cue.x, 2.5f, c.cue.y}, object{c.object.x, 2.5f, c.object.y};
    const glm::vec2 to = glm::normalize(c.object - c.cue);
    const double heading = std::atan2(to.y, to.x) + c.cut * 0.05;
    table::AimLines aim;
    aim.ball = 1;
    aim.cue_end = {object.x - 5 * to.x, object.z - 5 * to.y};
    const double h = std::atan2(to.y, to.x) + c.cut;
    aim.object_heading = {std::cos(h), std::sin(h)};
    const auto points = ShotPoints(cue, aim, object, half.x, half.y);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_LT(std::abs(points[3].x) - (half.x - 2.5f), 1e-3f);
    EXPECT_LT(std::abs(points[3].z) - (half.y - 2.5f), 1e-3f);
    const CueDistances d = FittingDistances(cue, half, heading, points, kAspect);
    EXPECT_LE(d.close_up, d.aiming);
    for (const float close_up : {0.0f, 1.0f}) {
      const CameraPose pose = CueViewPose({cue, half, heading, d, close_up, 0}, kAspect);
      const std::string where = "from " + std::to_string(c.cue.x) + "," + std::to_string(c.cue.y) +
                                (close_up > 0 ? " close" : " aiming");
      for (const glm::vec3& p : points) {
        const glm::vec2 px = ProjectToPixel(pose, p, 1280, 720);
        EXPECT_TRUE(px.x > 0 && px.x < 1280 && px.y > 90 && px.y < 720)
            << where << ": " << p.x << "," << p.z << " at " << px.x << "," << px.y;
      }
      // The eye's line to the cue ball's foot passes over the cushion behind it.
      const glm::vec3 back = -glm::vec3(std::cos(heading), 0, std::sin(heading));
      const glm::vec3 eye = pose.eye - cue;
      const float to_eye = glm::dot(glm::vec2(eye.x, eye.z), glm::vec2(back.x, back.z));
      float to_rail = 1e9f;
      if (std::abs(back.x) > 1e-6f)
        to_rail = std::min(to_rail, ((back.x > 0 ? half.x : -half.x) - cue.x) / back.x);
      if (std::abs(back.z) > 1e-6f)
        to_rail = std::min(to_rail, ((back.z > 0 ? half.y : -half.y) - cue.z) / back.z);
      if (to_rail < to_eye) {
        const float over =
            eye.y * (to_rail + kCushionDepth) / to_eye;  // above the cue ball's centre
        EXPECT_GT(over + cue.y, kCushionTop + 2.5f) << where;
      }
    }
  }
}

// At the break the cue ball sits low and modest in the frame and the rack opens out ahead of it,
// where the old view had a huge cue ball under a thin strip of balls.
TEST(CameraMatchView, TheBreakShowsTheRackOverAModestCueBall) {
  const glm::vec3 cue{0, 2.5f, -75}, apex{0, 2.5f, 50};
  const double heading = std::atan2(apex.z - cue.z, apex.x - cue.x);
  table::AimLines aim;
  aim.ball = 1;
  aim.cue_end = {0, 45};
  aim.object_heading = {0, 1};
  const glm::vec2 half{50, 100};
  const auto points = ShotPoints(cue, aim, apex, half.x, half.y);
  const CueDistances d = FittingDistances(cue, half, heading, points, kAspect);
  const CameraPose pose = CueViewPose({cue, half, heading, d, 0, 0}, kAspect);
  const auto across = [&](glm::vec3 centre) {
    const glm::vec2 a = ProjectToPixel(pose, centre - glm::vec3(2.5f, 0, 0), 1280, 720);
    const glm::vec2 b = ProjectToPixel(pose, centre + glm::vec3(2.5f, 0, 0), 1280, 720);
    return glm::distance(a, b);
  };
  EXPECT_LT(across(cue), 45) << "the cue ball is not huge";
  EXPECT_GT(across(apex), 18) << "the rack's balls are big enough to tell apart";
  const glm::vec2 low = ProjectToPixel(pose, cue, 1280, 720);
  const glm::vec2 front = ProjectToPixel(pose, apex, 1280, 720);
  const glm::vec2 back = ProjectToPixel(pose, apex + glm::vec3(0, 0, 17.3f), 1280, 720);
  EXPECT_GT(low.y, 520) << "the cue ball in the lower part of the frame";
  EXPECT_GT(front.y - back.y, 30) << "the rack is more than a strip";
}

}  // namespace
}  // namespace engine::camera
