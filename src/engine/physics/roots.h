#pragma once
// Roots of polynomials of degree four or less on an interval, by splitting it where the
// derivative changes sign and closing in on each sign change. No cube roots or trigonometry, so
// the answer has the same bits everywhere.

namespace engine::physics {

// c[0] + c[1] t + c[2] t^2 + c[3] t^3 + c[4] t^4.
struct Poly4 {
  double c[5] = {0, 0, 0, 0, 0};
  double operator()(double t) const {
    return (((c[4] * t + c[3]) * t + c[2]) * t + c[1]) * t + c[0];
  }
  double Slope(double t) const { return ((4 * c[4] * t + 3 * c[3]) * t + 2 * c[2]) * t + c[1]; }
};

constexpr double kNever = 1e300;

// The first t in [0, horizon] at which p falls from above `floor` to 0 or below, having first
// been above `floor`: with floor 0 this is the moment a gap closes. kNever when there is none.
// Returns a time at which p is still at or above 0, within rounding.
double FirstFall(const Poly4& p, double horizon, double floor = 0);

// The real roots of a quadratic c0 + c1 t + c2 t^2 inside (lo, hi), ascending; returns the count.
int QuadraticRoots(double c0, double c1, double c2, double lo, double hi, double out[2]);

}  // namespace engine::physics
