/*
 * Turns a shot into a stroke force: GetForceRate works out a rate from the shot's distances and
 * pocket, and GetForce scales it by MAX_FORCE, except on the break.
 */
#include "game/scripts/entity/ai_force.h"

#include "game/scripts/common/random_draws.h"

namespace game {
namespace {

// The distance rate runs from 0.2 at a mean distance of 5 units to 0.9 at 70, and beyond.
constexpr double kNearRate = 0.2, kFarRate = 0.9;
constexpr double kNear = 5, kFar = 70;
constexpr double kForceRateShare = 0.1;

bool IsSidePocket(int pocket) {
  return pocket == 2 || pocket == 5;
}

}  // namespace

double GetForceRate(bool breaking, const std::optional<platform::hit_solution>& shot,
                    double force_rate, platform::Random& random) {
  if (breaking) return 1;
  if (!shot) return RandomFloat(random, 0.5, 1) + kForceRateShare * force_rate;
  const double d = (shot->dist1 + shot->dist2) / 2;
  // Distances of 30 and 45 have a mean of 37.5, so the rate is 0.2 + 0.7 x 32.5 / 65 = 0.55.
  double rate = kNearRate + (kFarRate - kNearRate) * (d - kNear) / (kFar - kNear);
  // Only the distance part is divided; the force_rate share is added whole afterwards.
  if (IsSidePocket(shot->pocket)) rate /= 3;
  return rate + kForceRateShare * force_rate;
}

double GetForce(bool breaking, const std::optional<platform::hit_solution>& shot, double force_rate,
                platform::Random& random) {
  if (breaking) return kBreakForce;
  return GetForceRate(breaking, shot, force_rate, random) * MAX_FORCE;
}

}  // namespace game
