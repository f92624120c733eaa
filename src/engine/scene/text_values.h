#pragma once
// The plain values that data files write as attribute text: numbers, flags and lists of numbers
// separated by spaces or commas ("0 2.5 -50").

#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace engine::scene {

// A finite decimal number filling the whole text (spaces around it allowed).
std::optional<double> ParseNumber(std::string_view text);
// "true" or "1", "false" or "0".
std::optional<bool> ParseFlag(std::string_view text);
// Finite numbers; an empty text is an empty list.
std::optional<std::vector<double>> ParseNumbers(std::string_view text);
std::optional<platform::Vec3> ParseVec3(std::string_view text);

}  // namespace engine::scene
