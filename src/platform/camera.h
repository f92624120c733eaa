#pragma once
// The camera service: named camera set-ups handed over once, chosen during a match.

#include <array>
#include <string>

namespace platform {

using Vec3 = std::array<double, 3>;

enum class CameraKind { kFixed, kTrackball, kTrackPoint, kPoint };

struct CameraProfile {
  CameraKind type = CameraKind::kFixed;
  Vec3 pos{};    // scene units
  Vec3 focus{};  // scene units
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
};

}  // namespace platform
