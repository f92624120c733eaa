#pragma once
// How hard the computer opponent strikes: harder for longer shots, a third for the side pockets,
// a fixed force for the break. The stroke clamps it to the force of the cue in play.

#include <optional>

#include "platform/random.h"
#include "platform/table.h"

namespace game {

inline constexpr double MAX_FORCE = 1548980;    // the stroke at force rate 1
inline constexpr double kBreakForce = 2248980;  // the break, whatever the rate

double GetForceRate(bool breaking, const std::optional<platform::hit_solution>& shot,
                    double force_rate, platform::Random& random);
double GetForce(bool breaking, const std::optional<platform::hit_solution>& shot, double force_rate,
                platform::Random& random);

}  // namespace game
