#pragma once
// The volume of a trigger: a box or a sphere around the entity's position, turned with its
// facing. Scene units.

#include <optional>

#include "platform/scene.h"

namespace engine::scene {

struct Volume {
  enum class Shape { kNone, kBox, kSphere };
  Shape shape = Shape::kNone;
  platform::Vec3 size{};  // the box's full extents along the entity's right, up and forward
  double radius = 0;
};

// Points on the surface count as inside.
bool Contains(const Volume& volume, const platform::Vec3& centre, const platform::Vec3& forward,
              const platform::Vec3& up, const platform::Vec3& point);

// The unit vector of a direction, or nullopt for one too short to have any.
std::optional<platform::Vec3> Unit(const platform::Vec3& v);
platform::Vec3 Cross(const platform::Vec3& a, const platform::Vec3& b);
double Dot(const platform::Vec3& a, const platform::Vec3& b);

}  // namespace engine::scene
