// A whole shot in one call, as the driver asks for it.

#include "engine/physics/shot_run.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

// The stroke's four values are direction, speed, side and top. The negative top draws the cue ball
// back after it meets ball 1, which lies straight ahead on the line x = 0.
TEST(PhysicsShotRun, AShotRunsToRestWithItsEventsAndASampledTrack) {
  ShotRequest request;
  request.balls = {{0, 0, -60}, {1, 0, 0}, {2, 30, 40}};
  request.stroke = {{0, 0, 1}, 3 * kMetre, 0, -0.3};
  request.sample = 0.1;
  const ShotResult result = RunShot(request);
  ASSERT_TRUE(result.Played());
  EXPECT_GT(result.seconds, 1);
  EXPECT_GE(result.cpu_ms, 0);
  ASSERT_FALSE(result.events.empty());
  EXPECT_EQ(result.events[0].kind, Event::Kind::kBall);

  // Stops here on a short track, since the checks below index its second frame and read its front
  // and back.
  ASSERT_GE(result.track.size(), 3u);
  EXPECT_EQ(result.track.front().t, 0);
  EXPECT_NEAR(result.track[1].t, 0.1, 1e-12);
  // Compared exactly: the closing frame is stamped with the rest time itself, not with the next
  // multiple of 0.1.
  EXPECT_EQ(result.track.back().t, result.seconds);
  for (const TrackBall& b : result.track.back().balls) {
    EXPECT_EQ(b.vx, 0);
    EXPECT_EQ(b.vz, 0);
  }
  // The last frame holds the balls where they came to rest.
  ASSERT_EQ(result.track.back().balls.size(), result.balls.size());
  for (std::size_t i = 0; i < result.balls.size(); ++i) {
    EXPECT_EQ(result.track.back().balls[i].number, result.balls[i].number);
    EXPECT_EQ(result.track.back().balls[i].x, result.balls[i].x);
    EXPECT_EQ(result.track.back().balls[i].z, result.balls[i].z);
  }
  // The drawn cue ball came back toward where it started.
  EXPECT_LT(result.balls[0].z, -10);
}

TEST(PhysicsShotRun, AShotThatCannotBePlayedSaysWhy) {
  ShotRequest overlap;
  // The centres are 1 apart, less than two radii. Ball 1 comes second in the list, so it is the
  // one reported.
  overlap.balls = {{0, 0, 0}, {1, 1, 0}};
  overlap.stroke = {{0, 0, 1}, 100, 0, 0};
  const ShotResult placed = RunShot(overlap);
  EXPECT_FALSE(placed.Played());
  EXPECT_EQ(placed.place_error, PlaceError::kOnBall);
  EXPECT_EQ(placed.bad_ball, 1);

  ShotRequest no_cue;
  no_cue.balls = {{1, 0, 0}};
  no_cue.stroke = {{0, 0, 1}, 100, 0, 0};
  EXPECT_EQ(RunShot(no_cue).stroke_error, StrokeError::kNoCueBall);

  // The cue ball is back, so the missing direction is the only reason left to refuse.
  ShotRequest still = no_cue;
  still.balls = {{0, 0, 0}};
  still.stroke.direction = {};
  EXPECT_EQ(RunShot(still).stroke_error, StrokeError::kNoDirection);
  EXPECT_STREQ(Describe(StrokeError::kNoDirection), "stroke has no direction");
}

}  // namespace
}  // namespace engine::physics
