#include "engine/physics/materials.h"

#include <cmath>

#include "engine/physics/table_geometry.h"

namespace engine::physics {
namespace {

constexpr double kBallLoss = 0.06;  // 1 - restitution at liveliness 1
constexpr double kCushionLoss = 0.18;
constexpr double kSlipFalloff = 1.088;  // per metre a second of slip

bool Fraction(double x) {
  return std::isfinite(x) && x >= 0 && x <= 1;
}
bool Lively(double x) {
  return std::isfinite(x) && x > 0 && x <= 1e6;
}

double Restitution(double loss, double liveliness) {
  const double e = 1 - loss / liveliness;
  return e < 0 ? 0 : e;
}

// Falls from 1 at 0 like exp(-x), from its series; close enough where friction matters and
// always positive.
double Falloff(double x) {
  return 1 / (1 + x * (1 + x * (0.5 + x / 6)));
}

}  // namespace

bool IsValid(const BallBody& body) {
  return Fraction(body.a) && Fraction(body.b) && Lively(body.c);
}
bool IsValid(const BlockingSurface& surface) {
  return Fraction(surface.a) && Lively(surface.b);
}
bool IsValid(const FloorSurface& floor) {
  return Fraction(floor.a) && Fraction(floor.b);
}

double BallRestitution(const BallBody& one, const BallBody& other) {
  return Restitution(kBallLoss, 0.5 * (one.c + other.c));
}

double BallFriction(const BallBody& one, const BallBody& other, double slip) {
  const double a = 0.5 * (one.a + other.a), b = 0.5 * (one.b + other.b);
  return a + b * Falloff(kSlipFalloff * slip / kMetre);
}

double CushionRestitution(const BlockingSurface& surface) {
  return Restitution(kCushionLoss, surface.b);
}

}  // namespace engine::physics
