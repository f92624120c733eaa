#pragma once
// The order of the computer opponent's candidate shots, best first: direct pots before banks,
// open paths before tight ones, then the thinner cut last.

#include <vector>

#include "platform/table.h"

namespace game {

// True when a comes before b.
bool solutionCompare(const platform::hit_solution& a, const platform::hit_solution& b);

void SortSolutions(std::vector<platform::hit_solution>& solutions);

}  // namespace game
