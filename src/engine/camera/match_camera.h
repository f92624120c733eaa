#pragma once
// The view of a match: the player's camera type (behind the cue, or from above), the close-up
// while a stroke is drawn back, and the director's set-ups when one is in use, each change blended.

#include "engine/camera/camera_director.h"
#include "engine/camera/match_view.h"
#include "engine/camera/table_camera.h"
#include "engine/table/match_table.h"

namespace engine::camera {

class MatchCamera {
 public:
  // Follows the match by one frame of `dt` seconds; `aspect` is the frame's width over height.
  void Update(const table::MatchTable& match, const CameraDirector& director, float aspect,
              double dt);
  const CameraPose& Pose() const { return pose_; }
  // The next Update shows its view at once, without a blend.
  void Snap() { snap_ = true; }

 private:
  enum class Mode { kBehind, kAbove, kDirected };

  // Moves the view behind the cue toward what the match shows now.
  void Follow(const table::MatchTable& match, float aspect, double dt);
  CameraPose Directed(const CameraDirector& director);

  CameraPose pose_;
  bool snap_ = true;
  Mode mode_ = Mode::kBehind;
  CameraPose change_from_;  // the view on screen when the mode last changed
  double change_elapsed_ = 0;
  // The view behind the cue, each part eased toward its goal on its own time.
  glm::vec3 cue_ball_{0};
  glm::vec2 cloth_half_{50, 100};
  double heading_ = 0;
  CueDistances distances_;
  float close_up_ = 0;  // 0 to 1
  float raised_ = 0;    // 0 to 1
  // The director's profile in use, and the view on screen when it came in.
  const platform::CameraProfile* directed_ = nullptr;
  double directed_blend_ = 1;
  CameraPose directed_from_;
};

}  // namespace engine::camera
