#pragma once
// Keeps the camera's set-ups and the one in use, with the blend toward it; whoever draws reads it.

#include <optional>
#include <vector>

#include "platform/camera.h"

namespace engine {

class CameraDirector final : public platform::CameraService {
 public:
  void AddProfiles(const platform::CameraProfiles& profiles) override { profiles_ = profiles; }
  int AddProfile(const platform::CameraProfile& profile) override;
  void Activate(int index, double seconds) override;
  void SetTargetUp(bool on) override { target_up_ = on; }

  // Advances the blend by a frame.
  void Update(double dt);

  const platform::CameraProfiles& Profiles() const { return profiles_; }
  // The profile in use, or nothing while the match camera of the set-ups is in use.
  const platform::CameraProfile* Active() const;
  // The part of the blend done, 0 to 1.
  double Blend() const { return blend_; }
  bool TargetUp() const { return target_up_; }

 private:
  platform::CameraProfiles profiles_;
  std::vector<platform::CameraProfile> added_;
  int active_ = 0;
  double blend_seconds_ = 0;
  double blend_ = 1;
  bool target_up_ = true;
};

}  // namespace engine
