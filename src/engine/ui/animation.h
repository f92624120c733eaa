#pragma once
// Named animations: key-frame tracks of a control's offset, scale, alpha, tint and visibility,
// shared by every page, and the play state of one control.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace engine::ui {

// One key frame. A value left empty keeps its track as the neighbouring frames set it.
struct KeyFrame {
  double time = 0;        // seconds from the start
  std::string name;       // raised to the control's owner when play passes it; may be empty
  bool ease_out = false;  // the segment that ends here decelerates
  std::optional<platform::Vec2> offset;  // client units, added to the control's place
  std::optional<double> scale;
  std::optional<double> alpha;
  std::optional<platform::Rgba> tint;
  std::optional<bool> visible;
};

// Frames in time order.
struct AnimationClip {
  std::string name;
  std::vector<KeyFrame> frames;
  double Duration() const { return frames.empty() ? 0 : frames.back().time; }
};

// What an animation does to its control at one moment.
struct Pose {
  platform::Vec2 offset;
  double scale = 1;
  double alpha = 1;
  platform::Rgba tint;
  bool visible = true;
};

Pose Sample(const AnimationClip& clip, double time);

using AnimationLibrary = std::map<std::string, AnimationClip, std::less<>>;

// The current animation of one control. The clip belongs to the library, which lives as long as
// the UI manager.
class AnimationPlayer {
 public:
  void Start(std::string name, const AnimationClip* clip, bool loop);
  void SetPaused(bool paused) { paused_ = paused; }
  void SetTime(double seconds);
  // Seconds as a share of the clip's length: 0 its start, 1 its end.
  void SetFraction(double fraction);
  // Moves play on; each key frame passed goes to `key`, in order. True when it ended just now.
  bool Advance(double dt, const std::function<void(const std::string&)>& key);

  const std::string& Name() const { return name_; }
  bool Loops() const { return loop_; }
  bool Paused() const { return paused_; }
  bool Playing() const { return clip_ != nullptr && !ended_; }
  double Time() const { return time_; }
  // The identity pose without a clip.
  Pose Current() const;

 private:
  void PassFrames(double from, double to, bool from_inclusive,
                  const std::function<void(const std::string&)>& key) const;

  std::string name_;
  const AnimationClip* clip_ = nullptr;
  bool loop_ = false;
  bool paused_ = false;
  bool ended_ = false;
  bool fresh_ = false;  // nothing passed yet, so a frame at 0 still counts
  double time_ = 0;
};

}  // namespace engine::ui
