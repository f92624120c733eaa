// The first closing of a gap, from the polynomial of its square.

#include "engine/physics/roots.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

// (t - a)(t - b)(t - c)(t - d) scaled by s; a zero root count leaves a lower degree.
Poly4 Product(std::initializer_list<double> roots, double s = 1) {
  Poly4 p;
  p.c[0] = s;
  int degree = 0;
  for (double r : roots) {
    for (int k = degree + 1; k > 0; --k) p.c[k] = p.c[k - 1] - r * p.c[k];
    p.c[0] = -r * p.c[0];
    ++degree;
  }
  return p;
}

TEST(PhysicsRoots, FirstFallFindsTheFirstClosingOnly) {
  struct Case {
    const char* what;
    Poly4 p;
    double horizon, floor, expected;
  };
  const Case cases[] = {
      {"two roots", Product({1, 2}), 10, 0, 1},
      {"four roots", Product({1, 2, 3, 4}), 10, 0, 1},
      {"opens first, closes later", Product({1, 3}, -1), 10, 0, 3},
      {"a graze touches", Product({1, 1}), 10, 0, 1},
      {"closing beyond the horizon", Product({5, 6}), 4, 0, kNever},
      {"never closes", Product({1, 2}, -1), 0.5, 0, kNever},
      {"a straight line", Product({2}, -3), 10, 0, 2},
      {"touching and opening: only the return counts", Product({0, 2}, -1), 10, 0, 2},
      {"closes from very near the start", Product({1e-9, 7}), 10, 0, 1e-9},
      {"no time at all", Product({1, 2}), 0, 0, kNever},
  };
  for (const Case& c : cases) {
    const double t = FirstFall(c.p, c.horizon, c.floor);
    if (c.expected >= kNever) {
      EXPECT_GE(t, kNever) << c.what;
    } else {
      // A graze is a double root, found only to the square root of rounding.
      EXPECT_NEAR(t, c.expected, 1e-7 * (1 + c.expected)) << c.what;
      EXPECT_GE(c.p(t), -1e-9) << c.what;  // never past the contact
    }
  }
}

TEST(PhysicsRoots, AGapThatStartsTouchingCountsOnlyOnceItHasOpened) {
  // Starts just apart, wobbles through 0 (rounding of a touching pair), opens wide, closes at 4.
  const Poly4 p = Product({0.2, 0.4, 4}, -1);
  EXPECT_NEAR(FirstFall(p, 10, 0), 0.2, 1e-9);
  EXPECT_NEAR(FirstFall(p, 10, 1), 4, 1e-9);
}

}  // namespace
}  // namespace engine::physics
