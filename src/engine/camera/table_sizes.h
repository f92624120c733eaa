#pragma once
// Sizes of the drawn table and cue that the physics does not know, in table units: the drawing
// builds the rails and the cue from them, and the views frame the table and the stroke by them.

#include "engine/physics/table_geometry.h"

namespace engine {

constexpr float kCushionDepth = 4.6f;  // from the nose back to the wooden rail
constexpr float kCushionTop = 3.9f;
constexpr float kRailWidth = 10.0f;  // the wooden rail top, outside the cushions
// Flush with the cushions, so that where a jaw meets a hole no step of the well stands over it.
constexpr float kRailTop = kCushionTop;
// The standard table's outline, the rails' outer edges, from its middle.
constexpr float kTableOuterHalfWidth =
    static_cast<float>(physics::kHalfWidth) + kCushionDepth + kRailWidth;
constexpr float kTableOuterHalfLength =
    static_cast<float>(physics::kHalfLength) + kCushionDepth + kRailWidth;
// The cue: its tip stands off the ball at rest and goes back this far at a full pull-back.
constexpr float kCueGap = 1.0f;
constexpr float kCuePullBackReach = 22.0f;

}  // namespace engine
