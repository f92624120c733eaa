/*
 * Sorts candidate shots by bBounce, then bPass, then the size of the angle whatever its sign; the
 * stable sort keeps equal shots in their incoming order.
 */
#include "game/scripts/entity/shot_ranking.h"

#include <algorithm>
#include <cmath>

namespace game {

bool solutionCompare(const platform::hit_solution& a, const platform::hit_solution& b) {
  if (a.bBounce != b.bBounce) return !a.bBounce;
  if (a.bPass != b.bPass) return !a.bPass;
  return std::abs(a.angle) < std::abs(b.angle);
}

void SortSolutions(std::vector<platform::hit_solution>& solutions) {
  std::stable_sort(solutions.begin(), solutions.end(), solutionCompare);
}

}  // namespace game
