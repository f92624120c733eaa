/*
 * Draws many racks from a seeded source and compares the group shapes seen with the full set
 * allowed, then tests the legality check by itself on racks written by hand.
 */
#include "game/scripts/entity/rack_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/system/random_source.h"

namespace game {
namespace {

// The groups of a rack as a text of spots: 's' solid, 't' stripe, '8'.
std::string Groups(const RackLayout& rack) {
  std::string groups;
  for (int ball : rack) groups += ball == 8 ? '8' : ball < 8 ? 's' : 't';
  return groups;
}

TEST(RackLayout, EveryRackIsLegalAndEveryPatternAssignmentAndOrderOccurs) {
  engine::RandomSource random(99);
  std::set<std::string> shapes;
  std::set<int> on_apex;
  // Enough draws for all four shapes and all 14 apex balls to turn up; the fixed seed keeps the
  // outcome the same on each run.
  for (int i = 0; i < 2000; ++i) {
    const RackLayout rack = CreateBallLayout(random);
    ASSERT_TRUE(IsLegalRack(rack));
    shapes.insert(Groups(rack));
    on_apex.insert(rack[0]);
  }
  // Two patterns, each with either group on its A spots.
  std::set<std::string> expected;
  for (std::string pattern : {"AABABAB8BAABBBA", "ABABABA8ABBBAAB"}) {
    for (char a : {'s', 't'}) {
      std::string shape = pattern;
      // Turns a pattern into groups: with a = 's', each A becomes 's' and each B 't'; with a = 't'
      // they swap. The 8 stays put.
      for (char& c : shape) c = c == '8' ? '8' : c == 'A' ? a : (a == 's' ? 't' : 's');
      expected.insert(shape);
    }
  }
  EXPECT_EQ(shapes, expected);
  EXPECT_EQ(on_apex.size(), 14u) << "any ball but the 8 can stand on the apex";
}

TEST(RackLayout, ARackThatIsNotOneOfEachWithTheEightInTheMiddleIsRefused) {
  RackLayout rack{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // Solids first and stripes last fits neither pattern, yet it's legal: IsLegalRack doesn't look
  // at how the groups are spread.
  EXPECT_TRUE(IsLegalRack(rack));
  std::swap(rack[0], rack[7]);
  EXPECT_FALSE(IsLegalRack(rack));
  // The 8 stays in the middle here and in the next rack, so only the repeated 1, and then the 0,
  // can cause the refusal.
  RackLayout twice{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_FALSE(IsLegalRack(twice));
  RackLayout outside{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_FALSE(IsLegalRack(outside));
}

}  // namespace
}  // namespace game
