#include "engine/physics/roots.h"

#include <cmath>

namespace engine::physics {
namespace {

constexpr int kMaxSteps = 80;

// Closes in on the one sign change of a monotone polynomial between lo and hi, where value(lo)
// and value(hi) differ in sign. Newton steps inside the bracket, halving when a step leaves it.
// Returns the end of the final bracket on the side of lo's sign.
template <typename F, typename D>
double Bracketed(F value, D slope, double lo, double hi) {
  const bool lo_positive = value(lo) > 0;
  double t = 0.5 * (lo + hi);
  for (int step = 0; step < kMaxSteps; ++step) {
    const double v = value(t);
    if (v == 0) return t;
    if ((v > 0) == lo_positive) {
      lo = t;
    } else {
      hi = t;
    }
    if (hi - lo <= 1e-15 * (1 + std::fabs(hi))) break;
    const double d = slope(t);
    double next = d != 0 ? t - v / d : lo;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    t = next;
  }
  return lo;
}

// Roots of the cubic c0 + c1 t + c2 t^2 + c3 t^3 inside (lo, hi), ascending.
int CubicRoots(const double c[4], double lo, double hi, double out[3]) {
  if (c[3] == 0) return QuadraticRoots(c[0], c[1], c[2], lo, hi, out);
  auto value = [c](double t) { return ((c[3] * t + c[2]) * t + c[1]) * t + c[0]; };
  auto slope = [c](double t) { return (3 * c[3] * t + 2 * c[2]) * t + c[1]; };
  double bends[2];
  const int bend_count = QuadraticRoots(c[1], 2 * c[2], 3 * c[3], lo, hi, bends);
  double edges[4] = {lo, 0, 0, 0};
  int edge_count = 1;
  for (int i = 0; i < bend_count; ++i) edges[edge_count++] = bends[i];
  edges[edge_count++] = hi;
  int count = 0;
  for (int i = 0; i + 1 < edge_count; ++i) {
    const double a = edges[i], b = edges[i + 1];
    const double va = value(a), vb = value(b);
    if (va == 0 && i > 0) {
      out[count++] = a;
    } else if ((va < 0 && vb > 0) || (va > 0 && vb < 0)) {
      out[count++] = Bracketed(value, slope, a, b);
    }
  }
  return count;
}

}  // namespace

int QuadraticRoots(double c0, double c1, double c2, double lo, double hi, double out[2]) {
  int count = 0;
  auto keep = [&](double t) {
    if (t > lo && t < hi) out[count++] = t;
  };
  if (c2 == 0) {
    if (c1 != 0) keep(-c0 / c1);
    return count;
  }
  const double disc = c1 * c1 - 4 * c2 * c0;
  if (disc < 0) return 0;
  // The stable pair: q never subtracts two numbers of like size.
  const double q = -0.5 * (c1 + (c1 >= 0 ? std::sqrt(disc) : -std::sqrt(disc)));
  double r1 = q / c2;
  double r2 = q != 0 ? c0 / q : r1;
  if (r2 < r1) {
    const double swap = r1;
    r1 = r2;
    r2 = swap;
  }
  keep(r1);
  if (r2 != r1) keep(r2);
  return count;
}

double FirstFall(const Poly4& p, double horizon, double floor) {
  if (!(horizon > 0)) return kNever;
  const double slope[4] = {p.c[1], 2 * p.c[2], 3 * p.c[3], 4 * p.c[4]};
  double bends[3];
  const int bend_count = CubicRoots(slope, 0, horizon, bends);
  double edges[5] = {0, 0, 0, 0, 0};
  int edge_count = 1;
  for (int i = 0; i < bend_count; ++i) edges[edge_count++] = bends[i];
  edges[edge_count++] = horizon;

  auto value = [&p](double t) { return p(t); };
  auto derivative = [&p](double t) { return p.Slope(t); };
  bool armed = p(0) > floor;
  for (int i = 0; i + 1 < edge_count; ++i) {
    const double a = edges[i], b = edges[i + 1];
    const double va = p(a), vb = p(b);
    if (armed && va > 0 && vb <= 0) return Bracketed(value, derivative, a, b);
    if (vb > floor) armed = true;
  }
  return kNever;
}

}  // namespace engine::physics
