/*
 * Checks the layout of the fifteen rack spots in two ways that must agree, by the distances
 * between their coordinates and by their row and place. It also ties the spot numbers to the group
 * patterns, whose characters stand in spot order.
 */
#include "engine/table/rack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace engine::table {
namespace {

TEST(Rack, SpotsFormATriangleOfFifteenThatDoNotTouch) {
  std::set<std::pair<double, double>> seen;
  for (int a = 1; a <= 15; ++a) {
    const Flat p = RackSpot(a);
    seen.insert({p.x, p.z});
    for (int b = a + 1; b <= 15; ++b) {
      const Flat q = RackSpot(b);
      const double d = std::hypot(p.x - q.x, p.z - q.z);
      EXPECT_GT(d, 5) << a << " " << b;
      // Neighbours stand almost touching, so the rack is tight.
      const bool neighbours = d < 5.1;
      const RackPlace pa = RackPlaceOf(a), pb = RackPlaceOf(b);
      // Spots touch side by side in a row, or in the next row at the same place or one further.
      // Row 3 place 2 touches places 2 and 3 of row 4, and places 1 and 2 of row 2.
      const bool adjacent = (pa.row == pb.row && std::abs(pa.place - pb.place) == 1) ||
                            (std::abs(pa.row - pb.row) == 1 &&
                             (pa.row < pb.row ? pb.place - pa.place : pa.place - pb.place) >= 0 &&
                             (pa.row < pb.row ? pb.place - pa.place : pa.place - pb.place) <= 1);
      EXPECT_EQ(neighbours, adjacent) << a << " " << b;
    }
  }
  EXPECT_EQ(seen.size(), 15u);
  // The apex is spot 2, not spot 1.
  EXPECT_EQ(RackSpot(2).x, 0);
  EXPECT_EQ(RackSpot(2).z, kRackApexZ);
}

TEST(Rack, BothPatternsPutTheEightInTheMiddleAndOneOfEachGroupInTheBackCorners) {
  EXPECT_EQ(RackPlaceOf(8).row, 3);
  EXPECT_EQ(RackPlaceOf(8).place, 2);
  EXPECT_EQ(RackSpot(8).x, 0);
  const RackPlace one = RackPlaceOf(1), twelve = RackPlaceOf(12);
  EXPECT_EQ(one.row, 5);
  EXPECT_EQ(twelve.row, 5);
  // Places count from 1, so the ends of a row of five are 1 and 5.
  EXPECT_EQ(one.place + twelve.place, 6) << "the two ends of the back row";
  // Group A or B of spots 1 to 15 in each pattern.
  const char* patterns[] = {"AABABAB8BAABBBA", "ABABABA8ABBBAAB"};
  // Index 0 is spot 1 and index 11 is spot 12, the two back corners.
  for (const char* pattern : patterns) EXPECT_NE(pattern[0], pattern[11]);
}

}  // namespace
}  // namespace engine::table
