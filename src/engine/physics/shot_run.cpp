/*
 * Plays one shot on a fresh Simulation: gives every ball the same body, places the balls, strikes,
 * advances until rest and copies the outcome into a ShotResult. The first refusal ends the run
 * early, with the reason in the result and the later fields left at their defaults. Frames are
 * read from the simulation between advances, so sampling does not steer the balls.
 */
#include "engine/physics/shot_run.h"

#include <chrono>
#include <cmath>

namespace engine::physics {
namespace {

// A frame of the track: every ball on the table.
TrackFrame Frame(const Simulation& sim, double t) {
  TrackFrame frame{t, {}};
  for (int n = 0; n < kBallCount; ++n) {
    if (!sim.OnTable(n)) continue;
    const BallState s = sim.State(n);
    frame.balls.push_back({n, s.position.x, s.position.z, s.velocity.x, s.velocity.z});
  }
  return frame;
}

// More frames than this and the track is cut short; the shot itself still runs to rest.
constexpr std::size_t kMaxFrames = 100000;

}  // namespace

ShotResult RunShot(const ShotRequest& request, const TableGeometry& table) {
  ShotResult result;
  Simulation sim(table);
  for (int n = 0; n < kBallCount; ++n) {
    if (!sim.SetBody(n, request.body)) {
      result.body_refused = true;
      return result;
    }
  }
  for (const PlacedBall& ball : request.balls) {
    const PlaceError error = sim.Place(ball.number, ball.x, ball.z);
    // Balls are placed in the order given, so of two that overlap the later one is reported.
    if (error != PlaceError::kNone) {
      result.place_error = error;
      result.bad_ball = ball.number;
      return result;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  result.stroke_error = sim.Strike(request.stroke);
  if (result.stroke_error != StrokeError::kNone) return result;

  const bool sampled = std::isfinite(request.sample) && request.sample > 0;
  // Taken after Strike, so the frame at time 0 shows balls already set moving.
  if (sampled) result.track.push_back(Frame(sim, 0));
  std::size_t step = 0;
  while (!sim.AtRest()) {
    if (sampled && result.track.size() < kMaxFrames) {
      ++step;
      // Each target is counted from 0, not from the last frame, so rounding does not build up:
      // with sample 0.1 the third step aims at 0.3.
      sim.Advance(step * request.sample - sim.Time());
      result.track.push_back(Frame(sim, sim.Time()));
    } else {
      // The length of the stride does not shift the result, since the rest time is that of the
      // event that stopped the last ball, not the clock's.
      sim.Advance(60);
    }
  }
  // The clock may be past the rest time here, but positions no longer change, so the states read
  // now fit it.
  if (sampled) result.track.push_back(Frame(sim, sim.RestTime()));
  result.cpu_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  result.seconds = sim.RestTime();
  result.events = sim.Events();
  for (int n = 0; n < kBallCount; ++n) {
    if (!sim.OnTable(n)) continue;
    const Vec3 p = sim.State(n).position;
    result.balls.push_back({n, p.x, p.z});
  }
  return result;
}

const char* Describe(PlaceError error) {
  switch (error) {
    case PlaceError::kNone:
      return "placed";
    case PlaceError::kNoSuchBall:
      return "no such ball (0 to 15)";
    case PlaceError::kNotFinite:
      return "position is not a finite number";
    case PlaceError::kOffCloth:
      return "position is off the cloth or in a cushion or pocket";
    case PlaceError::kOnBall:
      return "position overlaps another ball";
    case PlaceError::kBallsMoving:
      return "balls are moving";
  }
  return "?";
}

const char* Describe(StrokeError error) {
  switch (error) {
    case StrokeError::kNone:
      return "struck";
    case StrokeError::kNotFinite:
      return "stroke is not finite";
    case StrokeError::kNoDirection:
      return "stroke has no direction";
    case StrokeError::kSpeedOutOfRange:
      return "stroke speed out of range";
    case StrokeError::kOffBall:
      return "hit offset misses the ball";
    case StrokeError::kNoCueBall:
      return "no cue ball on the table";
    case StrokeError::kBallsMoving:
      return "balls are moving";
  }
  return "?";
}

}  // namespace engine::physics
