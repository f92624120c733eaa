/*
 * Draws a random rack by filling one of two fixed group patterns with the balls of the two groups,
 * and checks a finished rack for legality. A coin toss picks the pattern, a second decides which
 * group takes the stripes, and each placed ball is erased from its list so that it cannot appear
 * twice.
 */
#include "game/scripts/entity/rack_layout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/scripts/common/random_draws.h"

namespace game {
namespace {

// The groups of spots 1 to 15 in the two patterns: A and B are the two groups, 8 the eight.
constexpr std::array<std::string_view, 2> kPatterns{"AABABAB8BAABBBA", "ABABABA8ABBBAAB"};
constexpr int kEightSpot = 8;

}  // namespace

RackLayout CreateBallLayout(platform::Random& random) {
  const std::string_view pattern = kPatterns[random.Uniform() < 0.5 ? 0 : 1];
  const bool a_takes_stripes = random.Uniform() < 0.5;
  std::vector<int> stripes{9, 10, 11, 12, 13, 14, 15};
  std::vector<int> solids{1, 2, 3, 4, 5, 6, 7};
  RackLayout rack{};
  for (std::size_t spot = 0; spot < rack.size(); ++spot) {
    const char group = pattern[spot];
    if (group == '8') {
      rack[spot] = kEightSpot;
      continue;
    }
    std::vector<int>& balls = (group == 'A') == a_takes_stripes ? stripes : solids;
    // The drawn place counts from 1. Each pattern holds seven A and seven B, so neither list runs
    // empty before its last spot.
    const std::size_t place = *GetRandomMember(random, balls.size()) - 1;
    rack[spot] = balls[place];
    balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(place));
  }
  return rack;
}

bool IsLegalRack(const RackLayout& rack) {
  if (rack[kEightSpot - 1] != kEightSpot) return false;
  RackLayout sorted = rack;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 15; ++i) {
    if (sorted[static_cast<std::size_t>(i)] != i + 1) return false;
  }
  return true;
}

}  // namespace game
