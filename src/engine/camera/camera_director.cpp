/*
 * Numbers added profiles from 1, so that an active_ of 0 can mean none, and runs blend_ from 0 to
 * 1 toward the active one.
 */
#include "engine/camera/camera_director.h"

#include <algorithm>
#include <cmath>

namespace engine {

int CameraDirector::AddProfile(const platform::CameraProfile& profile) {
  added_.push_back(profile);
  return static_cast<int>(added_.size());
}

void CameraDirector::Activate(int index, double seconds) {
  if (index < 1 || index > static_cast<int>(added_.size())) return;
  active_ = index;
  // A NaN or infinite time counts as 0, which completes the blend at once.
  blend_seconds_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0;
  blend_ = blend_seconds_ > 0 ? 0 : 1;
}

void CameraDirector::Update(double dt) {
  if (blend_ >= 1 || blend_seconds_ <= 0) return;
  blend_ = std::min(1.0, blend_ + dt / blend_seconds_);
}

const platform::CameraProfile* CameraDirector::Active() const {
  return active_ > 0 ? &added_[static_cast<std::size_t>(active_ - 1)] : nullptr;
}

}  // namespace engine
