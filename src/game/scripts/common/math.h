#pragma once
// Small arithmetic and three-component vectors.

#include <cmath>
#include <string>

namespace game {

// high when value > high, else low when value < low, else value.
constexpr double Clampf(double value, double low, double high) {
  if (value > high) return high;
  if (value < low) return low;
  return value;
}

constexpr double Lerp(double r, double a, double b) { return a * (1 - r) + b * r; }

struct Vec3 {
  double x = 0, y = 0, z = 0;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
};

constexpr double Vec3Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Vec3Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr double Vec3LengthSquared(Vec3 a) { return Vec3Dot(a, a); }
inline double Vec3Length(Vec3 a) { return std::sqrt(Vec3LengthSquared(a)); }
inline double Vec3Distance(Vec3 a, Vec3 b) { return Vec3Length(a - b); }

// A zero vector stays zero.
inline Vec3 Vec3Nomarlize(Vec3 a) {
  const double length = Vec3Length(a);
  return length == 0 ? Vec3{} : a * (1 / length);
}

std::string Vec3ToString(Vec3 a);

}  // namespace game
