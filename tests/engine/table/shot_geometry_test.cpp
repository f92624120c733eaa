// The computer opponent's geometry on a bare table shape.

#include "engine/table/shot_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine::table {
namespace {

// Sets the pocket aims alone and leaves every other measure at its default. Pocket n is entry n -
// 1; 2 and 5 are the side pockets.
TableShape Shape() {
  TableShape table;
  table.pocket_aim = {{{-49, -99}, {-51, 0}, {-49, 99}, {49, 99}, {51, 0}, {49, -99}}};
  return table;
}

// Both ball fields get the same number, so the ball struck is also the ball to be potted.
platform::hit_solution Shot(int ball, int pocket) {
  platform::hit_solution shot;
  shot.ball = shot.ballToPocket = ball;
  shot.pocket = pocket;
  return shot;
}

// A cue ball `back` units behind an object ball on its line to the pocket.
BallLayout StraightAt(int pocket, Flat object, double back) {
  const Flat aim = Shape().pocket_aim[static_cast<std::size_t>(pocket - 1)];
  // The line runs from the pocket through the object ball and on by `back`. For pocket 3, a ball
  // at (-20, 50) and 30 back, the step is (29, -49) / 56.9 * 30, which puts the cue ball near
  // (-4.7, 24.2).
  const double dx = object.x - aim.x, dz = object.z - aim.z;
  const double length = std::sqrt(dx * dx + dz * dz);
  return {{0, {object.x + dx / length * back, object.z + dz / length * back}}, {1, object}};
}

TEST(ShotGeometry, AStraightPotHasNoCutAndItsDistances) {
  const BallLayout balls = StraightAt(3, {-20, 50}, 30);
  auto shot = Shot(1, 3);
  DirectPot(Shape(), balls, shot);
  ASSERT_GT(shot.cueAngle, 0);
  EXPECT_NEAR(shot.angle, 0, 1e-9);
  EXPECT_NEAR(shot.dist1, std::hypot(29.0, 49.0), 1e-9);
  // The cue ball stops one ball width, 5, short of the object ball's centre, where the two touch.
  EXPECT_NEAR(shot.dist2, 30 - 5, 1e-9);
  EXPECT_FALSE(shot.bPass);
  EXPECT_NEAR(shot.cueAngle, AngleOf({-29, 49}), 1e-9);
}

TEST(ShotGeometry, ABallInEitherPathOrTooThinACutLeavesNoShot) {
  BallLayout blocked_cue = StraightAt(3, {-20, 50}, 30);
  blocked_cue[2] = {(blocked_cue[0].x + blocked_cue[1].x) / 2,
                    (blocked_cue[0].z + blocked_cue[1].z) / 2};
  BallLayout blocked_pocket = StraightAt(3, {-20, 50}, 30);
  // Almost the middle of the way from ball 1 to pocket 3, so the cue ball's path is free and the
  // object ball's is not.
  blocked_pocket[2] = {-35, 75};
  const BallLayout too_thin = {{0, {0, 50}}, {1, {-20, 50}}};  // pocket 1 lies behind the cue ball
  for (const BallLayout* balls : {&blocked_cue, &blocked_pocket}) {
    auto shot = Shot(1, 3);
    DirectPot(Shape(), *balls, shot);
    // An angle of zero or below is the answer "no shot"; every real cue angle is above zero.
    EXPECT_LE(shot.cueAngle, 0);
  }
  // To send ball 1 to pocket 1 the cue ball would have to touch it near (-19, 55). From (0, 50)
  // that is a cut of a little over 90 degrees, which no stroke can play.
  auto thin = Shot(1, 1);
  DirectPot(Shape(), too_thin, thin);
  EXPECT_LE(thin.cueAngle, 0);
}

TEST(ShotGeometry, ABallCloseToThePathMakesATightShot) {
  BallLayout balls = StraightAt(3, {-20, 50}, 30);
  // About 6.9 from the line to the pocket: more than the 5 at which balls touch, so the shot
  // stands but is flagged.
  balls[2] = {-35 + 6.5, 75 + 3};  // clear of the object ball's path, but only just
  auto shot = Shot(1, 3);
  DirectPot(Shape(), balls, shot);
  ASSERT_GT(shot.cueAngle, 0);
  EXPECT_TRUE(shot.bPass);
}

TEST(ShotGeometry, ASidePocketRefusesAShallowApproach) {
  // Ball 1 would have to run to the pocket at about 19 degrees to the rail. The cut itself is
  // small, so the refusal comes from the approach.
  const BallLayout along_rail = {{0, {-40, -40}}, {1, {-44, -20}}};
  auto shot = Shot(1, 2);
  DirectPot(Shape(), along_rail, shot);
  EXPECT_LE(shot.cueAngle, 0);
  const BallLayout square_on = StraightAt(2, {-30, 0}, 20);
  auto square = Shot(1, 2);
  DirectPot(Shape(), square_on, square);
  EXPECT_GT(square.cueAngle, 0);
}

TEST(ShotGeometry, ABankGoesRoundABlockerOffACushion) {
  BallLayout balls = StraightAt(3, {-20, 50}, 40);
  // Halfway between cue ball and object ball, so the straight way is shut and the next check
  // confirms it before the bank is tried.
  balls[2] = {(balls[0].x + balls[1].x) / 2, (balls[0].z + balls[1].z) / 2};
  auto direct = Shot(1, 3);
  DirectPot(Shape(), balls, direct);
  ASSERT_LE(direct.cueAngle, 0);

  auto bank = Shot(1, 3);
  BankPot(Shape(), balls, bank);
  ASSERT_GT(bank.cueAngle, 0);
  EXPECT_TRUE(bank.bBounce);
  EXPECT_GE(bank.edge, 1);
  EXPECT_LE(bank.edge, 4);
  // The straight way would be 35, and a way round by a cushion has to be longer.
  EXPECT_GT(bank.dist2, 40 - 5);
  // The cue ball, sent off the cushion at that angle, meets ball 1 first.
  EXPECT_GT(FirstHit(Shape(), balls, 1, bank.cueAngle, true), 0);
}

TEST(ShotGeometry, TheFirstHitTellsWhereTheStruckBallLeaves) {
  const BallLayout balls = {{0, {0, -50}}, {1, {0, 0}}, {2, {0, 30}}};
  const double straight = AngleOf({0, 1});
  EXPECT_NEAR(FirstHit(Shape(), balls, 1, straight, false), straight, 1e-9);
  // Zero means that the asked ball is not the first one met.
  EXPECT_EQ(FirstHit(Shape(), balls, 2, straight, false), 0) << "ball 1 stands in front";

  // Aiming a little to the right cuts the ball to the left, and more so the thinner the hit.
  const double slight = FirstHit(Shape(), balls, 1, straight - 0.02, false);
  const double more = FirstHit(Shape(), balls, 1, straight - 0.04, false);
  EXPECT_GT(slight, straight);
  EXPECT_GT(more, slight);
  EXPECT_EQ(FirstHit(Shape(), balls, 1, straight + std::numbers::pi / 2, false), 0);
}

TEST(ShotGeometry, EveryCueAngleThatExistsIsAboveZero) {
  const BallLayout balls = {{0, {-40, 0}}, {1, {0, 0}}};
  // A heading along +x would be angle 0, which is kept for "no shot", so it is given as a full
  // turn.
  EXPECT_NEAR(AngleOf({1, 0}), 2 * std::numbers::pi, 1e-12);
  EXPECT_GT(FirstHit(Shape(), balls, 1, AngleOf({1, 0}), false), 0);
}

TEST(ShotGeometry, APlacementLiesOnTheClothClearAndPotsTheBall) {
  BallLayout balls = {{0, {0, -80}}, {1, {30, 60}}, {2, {20, 45}}};
  int found = 0;
  for (int pocket = 1; pocket <= 6; ++pocket) {
    const platform::Placement place = PlaceFor(Shape(), balls, 1, pocket);
    // A distance of zero or below says that this pocket offers no placement.
    if (place.dist <= 0) continue;
    ++found;
    BallLayout moved = balls;
    // The position is x, height, z, so the flat spot takes entries 0 and 2.
    moved[0] = {place.pos[0], place.pos[2]};
    EXPECT_TRUE(moved[0].x > -47.5 && moved[0].x < 47.5 && moved[0].z > -97.5 && moved[0].z < 97.5);
    for (const auto& [n, c] : balls) {
      // The old place of the cue ball does not count, since that ball is the one being moved.
      if (n == 0) continue;
      EXPECT_GE(std::hypot(c.x - moved[0].x, c.z - moved[0].z), 5) << pocket;
    }
    auto shot = Shot(1, pocket);
    // The placement is put to the test by the direct pot itself, so the two must agree on what can
    // be played.
    DirectPot(Shape(), moved, shot);
    EXPECT_GT(shot.cueAngle, 0) << "pocket " << pocket;
  }
  EXPECT_GE(found, 3) << "pockets 3, 4 and 6 are open to ball 1";
}

TEST(ShotGeometry, TheRouteOffACushionIsTheMirroredLength) {
  const BallLayout balls = {{0, {0, 0}}, {1, {0, 40}}};
  // Ball 1 is mirrored in the cushion and measured in a straight line. Off a side at 47.5 the
  // image is 2 * 47.5 = 95 across and 40 along; off the end at z 97.5 it is at 195 - 40 = 155.
  EXPECT_NEAR(DistanceOffCushion(Shape(), balls, 1, 2), std::hypot(95.0, 40.0), 1e-9);
  EXPECT_NEAR(DistanceOffCushion(Shape(), balls, 1, 4), 2 * 97.5 - 40, 1e-9);
}

TEST(ShotGeometry, TheAimLineEndsAtTheGhostBallAndSplitsAtNinetyDegrees) {
  const BallLayout balls = {{0, {0, -50}}, {1, {2, 0}}};
  const AimLines lines = Aim(Shape(), balls, AngleOf({0, 1}));
  ASSERT_EQ(lines.ball, 1);
  // The line along x = 0 passes 2 to the left of ball 1, so the cue ball stops at z = -4.58, where
  // the centres are 5 apart.
  EXPECT_NEAR(std::hypot(lines.cue_end.x - 2, lines.cue_end.z), 5, 1e-9);
  EXPECT_NEAR(
      lines.object_heading.x * lines.cue_heading.x + lines.object_heading.z * lines.cue_heading.z,
      0, 1e-12);
  EXPECT_GT(lines.object_heading.x, 0) << "hit on its left, the ball goes right";
  EXPECT_LT(lines.cue_heading.x, 0);

  const AimLines wide = Aim(Shape(), balls, AngleOf({-1, 1}));
  // No ball lies on this line, so it runs on to the cushion; 0 is the cue ball's own number and
  // cannot mean an object ball.
  EXPECT_EQ(wide.ball, 0);
  EXPECT_NEAR(wide.cue_end.x, Shape().min_x, 1e-9);
}

}  // namespace
}  // namespace engine::table
