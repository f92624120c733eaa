#pragma once
// The physical constants of the cloth and the tolerances of the event loop, in table units,
// seconds and radians. Every ball has the same mass, which therefore cancels: momenta and
// impulses below are per unit of mass.

#include "engine/physics/table_geometry.h"

namespace engine::physics {

constexpr double kGravity = 9.81 * kMetre;  // units per second squared
constexpr double kSlideFriction = 0.2;      // ball sliding on the cloth
constexpr double kRollFriction = 0.012;     // fraction of g; worsted cloth is 0.005 to 0.015
constexpr double kSpinDecay = 10;           // rad/s^2, spin about the vertical
constexpr double kInertia = 0.4 * kBallRadius * kBallRadius;  // solid sphere, per unit mass

// Gaps this small count as contact (11 nm); a pair that touches is handled as touching.
constexpr double kTouch = 1e-6;
// Slower than this (units a second) a touching pair neither closes nor opens: it rests.
constexpr double kSlowApproach = 1e-9;
// A pair pressed together by sliding friction leaves a contact at least this fast (units a
// second, about 11 mm/s); the speed comes out of the ball's spin, so no energy is made. It turns
// an endless run of ever smaller bounces into a few invisible hops.
constexpr double kMinParting = 1;
// Below this slip (units a second) a ball rolls; below kStopSpeed it stands.
constexpr double kRollSlip = 1e-7;
constexpr double kStopSpeed = 1e-9;

}  // namespace engine::physics
