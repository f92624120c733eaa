#pragma once
// A whole shot in one call: balls placed at rest, one stroke, run until everything stands.
// What a driver or a tool asks for when it wants the outcome of a shot rather than its frames.

#include <vector>

#include "engine/physics/simulation.h"

namespace engine::physics {

struct PlacedBall {
  int number = 0;
  double x = 0, z = 0;
};

struct ShotRequest {
  std::vector<PlacedBall> balls;  // must hold the cue ball, 0
  Stroke stroke;
  BallBody body;      // every ball's body; the default is normal play
  double sample = 0;  // seconds between the frames of the track; 0 for no track
};

struct TrackBall {
  int number = 0;
  double x = 0, z = 0, vx = 0, vz = 0;
};
struct TrackFrame {
  double t = 0;
  std::vector<TrackBall> balls;  // the balls on the table
};

struct ShotResult {
  // Why the shot was not played: a ball that could not be placed, or a refused stroke.
  PlaceError place_error = PlaceError::kNone;
  int bad_ball = -1;
  StrokeError stroke_error = StrokeError::kNone;
  bool body_refused = false;

  double seconds = 0;  // until the last ball stopped
  double cpu_ms = 0;   // spent simulating, the track's sampling included
  std::vector<Event> events;
  std::vector<PlacedBall> balls;  // where the balls on the table came to rest
  std::vector<TrackFrame> track;  // at 0, sample, 2 sample, ... and at rest

  bool Played() const {
    return place_error == PlaceError::kNone && stroke_error == StrokeError::kNone && !body_refused;
  }
};

ShotResult RunShot(const ShotRequest& request, const TableGeometry& table = StandardTable());

const char* Describe(PlaceError error);
const char* Describe(StrokeError error);

}  // namespace engine::physics
