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

// Unlike std::min and std::max, a tie or a NaN gives b.
constexpr double Minf(double a, double b) {
  return a < b ? a : b;
}
constexpr double Maxf(double a, double b) {
  return b < a ? a : b;
}

constexpr double Lerp(double r, double a, double b) {
  return a * (1 - r) + b * r;
}

// A point or direction; vectors are values, so sums, differences and scaling are operators.
struct Vec3 {
  double x = 0, y = 0, z = 0;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
};

constexpr double Vec3Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 Vec3Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr double Vec3LengthSquared(Vec3 a) {
  return Vec3Dot(a, a);
}
inline double Vec3Length(Vec3 a) {
  return std::sqrt(Vec3LengthSquared(a));
}
inline double Vec3Distance(Vec3 a, Vec3 b) {
  return Vec3Length(a - b);
}
constexpr double Vec3DistanceSquared(Vec3 a, Vec3 b) {
  return Vec3LengthSquared(a - b);
}

// A zero vector stays zero.
inline Vec3 Vec3Nomarlize(Vec3 a) {
  const double length = Vec3Length(a);
  if (length == 0) return {};
  return {a.x / length, a.y / length, a.z / length};
}

// "{x,y,z}" without blanks, each number as FormatNumber writes it.
std::string Vec3ToString(Vec3 a);

}  // namespace game
