/*
 * Works out how a control looks at one moment of a key-framed clip, and moves that moment on.
 * Sample asks Track for each value separately, so a frame takes part only in the tracks it fills
 * in. AnimationPlayer keeps the time and a borrowed clip: Advance steps the time and hands on the
 * names of the frames it passes, while Current samples without changing anything.
 */
#include "engine/ui/animation.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

double Mix(double a, double b, double f) {
  return a + (b - a) * f;
}

// The value of one track at `time`: held before its first frame and after its last.
template <typename T, typename Get, typename Lerp>
T Track(const AnimationClip& clip, double time, T fallback, Get get, Lerp lerp) {
  const KeyFrame* before = nullptr;
  // The frames must be in time order, since the first filled one later than `time` ends the
  // search. Frames without this value are skipped, so a segment may span them.
  for (const KeyFrame& frame : clip.frames) {
    const auto& value = get(frame);
    if (!value) continue;
    if (frame.time <= time) {
      before = &frame;
      continue;
    }
    if (before == nullptr) return *value;
    const double span = frame.time - before->time;
    double f = span > 0 ? (time - before->time) / span : 1;
    // Cubic ease-out: halfway through the segment, 0.5 becomes 1 - 0.125 = 0.875.
    if (frame.ease_out) f = 1 - (1 - f) * (1 - f) * (1 - f);
    return lerp(*get(*before), *value, f);
  }
  return before == nullptr ? fallback : *get(*before);
}

}  // namespace

Pose Sample(const AnimationClip& clip, double time) {
  Pose pose;
  const auto number = [](double a, double b, double f) { return Mix(a, b, f); };
  pose.offset = Track(
      clip, time, platform::Vec2{}, [](const KeyFrame& k) -> const auto& { return k.offset; },
      [](platform::Vec2 a, platform::Vec2 b, double f) {
        return platform::Vec2{Mix(a.x, b.x, f), Mix(a.y, b.y, f)};
      });
  pose.scale = Track(
      clip, time, 1.0, [](const KeyFrame& k) -> const auto& { return k.scale; }, number);
  pose.alpha = Track(
      clip, time, 1.0, [](const KeyFrame& k) -> const auto& { return k.alpha; }, number);
  pose.tint = Track(
      clip, time, platform::Rgba{}, [](const KeyFrame& k) -> const auto& { return k.tint; },
      [](platform::Rgba a, platform::Rgba b, double f) {
        return platform::Rgba{Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f),
                              Mix(a.a, b.a, f)};
      });
  // Visibility steps: it changes at its frame, never between.
  pose.visible = Track(
      clip, time, true, [](const KeyFrame& k) -> const auto& { return k.visible; },
      [](bool a, bool, double) { return a; });
  return pose;
}

void AnimationPlayer::Start(std::string name, const AnimationClip* clip, bool loop) {
  name_ = std::move(name);
  clip_ = clip;
  loop_ = loop;
  paused_ = false;
  ended_ = false;
  fresh_ = true;
  time_ = 0;
}

// Jumps without raising the frames in between, and lets an ended clip play again. A frame at 0 is
// raised again only after a jump to 0.
void AnimationPlayer::SetTime(double seconds) {
  time_ = std::max(0.0, seconds);
  ended_ = false;
  fresh_ = time_ == 0;
}

void AnimationPlayer::SetFraction(double fraction) {
  SetTime(clip_ == nullptr ? 0 : fraction * clip_->Duration());
}

Pose AnimationPlayer::Current() const {
  return clip_ == nullptr ? Pose{} : Sample(*clip_, time_);
}

void AnimationPlayer::PassFrames(double from, double to, bool from_inclusive,
                                 const std::function<void(const std::string&)>& key) const {
  for (const KeyFrame& frame : clip_->frames) {
    // The span is normally open at `from`, so a frame on the border of two steps is raised by the
    // first step alone.
    const bool after_start = from_inclusive ? frame.time >= from : frame.time > from;
    if (after_start && frame.time <= to && !frame.name.empty()) key(frame.name);
  }
}

bool AnimationPlayer::Advance(double dt, const std::function<void(const std::string&)>& key) {
  if (clip_ == nullptr || paused_ || ended_) return false;
  const double duration = clip_->Duration();
  const double from = time_;
  const bool inclusive = fresh_;
  fresh_ = false;
  double to = time_ + dt;
  // A looping clip of no length stays in this branch, which keeps the fmod below from dividing by
  // zero.
  if (to < duration || (loop_ && duration <= 0)) {
    time_ = to;
    PassFrames(from, to, inclusive, key);
    return false;
  }
  if (!loop_) {
    time_ = duration;
    ended_ = true;
    PassFrames(from, duration, inclusive, key);
    return true;
  }
  // With a length of 1, a step of 0.3 from 0.9 passes the frames after 0.9 up to 1, then those
  // from 0 to 0.2; a frame at 0 belongs to the new lap.
  PassFrames(from, duration, inclusive, key);
  to = std::fmod(to - duration, duration);
  PassFrames(0, to, true, key);
  time_ = to;
  return false;
}

}  // namespace engine::ui
