#pragma once
// The camera service: the set of camera set-ups handed over at start-up, profiles added one at a
// time by the level's camera triggers, and the profile in use, blended in over a time.

#include <array>

namespace platform {

using Vec3 = std::array<double, 3>;

enum class CameraKind {
  kFixed,             // at a position, looking at a focus
  kFixedLocalOffset,  // placed by offsets of position and focus from the target
  kFixedPos,          // at a position, looking at the target
  kPov,               // at an offset from the target, looking where it looks
  kTrackball,         // orbiting the target
  kTrackPoint,        // following a point at a distance
  kPoint,             // looking at a point from a distance
};

struct CameraProfile {
  CameraKind type = CameraKind::kFixed;
  Vec3 pos{};  // scene units
  Vec3 focus{};
  Vec3 pos_offset{};
  Vec3 focus_offset{};
  double dist = 0;
  double theta = 0, mintheta = 0, maxtheta = 0, phi = 0;  // radians
  double mindist = 0, maxdist = 0;
};

struct CameraProfiles {
  double mass = 0;
  double radius = 0;
  double fov = 0;   // radians
  double fov2 = 0;  // radians
  double near_plane = 0;
  double far_plane = 0;
  CameraProfile camera_normal;
  CameraProfile camera_trackball;
  CameraProfile camera_trackpoint;
  CameraProfile camera_point;
};

class CameraService {
 public:
  virtual ~CameraService() = default;
  virtual void AddProfiles(const CameraProfiles& profiles) = 0;
  // Adds one profile; its index, from 1.
  virtual int AddProfile(const CameraProfile& profile) = 0;
  // Makes a profile the one in use, blended in over `seconds`; an unknown index does nothing.
  virtual void Activate(int index, double seconds) = 0;
  // Whether the camera keeps the target's up direction.
  virtual void SetTargetUp(bool on) = 0;
};

}  // namespace platform
