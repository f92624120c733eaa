/*
 * Vector arithmetic and the point-in-volume test for triggers. Contains measures a box along axes
 * it derives from the facing, so `forward` and `up` must be perpendicular unit vectors for its
 * sizes to hold.
 */
#include "engine/scene/volume.h"

#include <cmath>

namespace engine::scene {

double Dot(const platform::Vec3& a, const platform::Vec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

platform::Vec3 Cross(const platform::Vec3& a, const platform::Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

std::optional<platform::Vec3> Unit(const platform::Vec3& v) {
  constexpr double kShortest = 1e-9;  // scene units
  const double length = std::sqrt(Dot(v, v));
  // Written as a negation so that a NaN length is refused too.
  if (!(length > kShortest)) return std::nullopt;
  return platform::Vec3{v[0] / length, v[1] / length, v[2] / length};
}

bool Contains(const Volume& volume, const platform::Vec3& centre, const platform::Vec3& forward,
              const platform::Vec3& up, const platform::Vec3& point) {
  const platform::Vec3 d{point[0] - centre[0], point[1] - centre[1], point[2] - centre[2]};
  switch (volume.shape) {
    case Volume::Shape::kNone:
      return false;
    case Volume::Shape::kSphere:
      return Dot(d, d) <= volume.radius * volume.radius;
    case Volume::Shape::kBox: {
      // With up (0,1,0) and forward (0,0,1) this gives (1,0,0).
      const platform::Vec3 right = Cross(up, forward);
      // Sizes are full extents: at width 4, a point 2 to the right is inside and one at 2.1 is
      // not.
      return std::abs(Dot(d, right)) <= volume.size[0] / 2 &&
             std::abs(Dot(d, up)) <= volume.size[1] / 2 &&
             std::abs(Dot(d, forward)) <= volume.size[2] / 2;
    }
  }
  return false;
}

}  // namespace engine::scene
