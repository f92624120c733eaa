#pragma once
// Small helpers over lists (places counted from 1) and maps. A map's length is its size().

#include <algorithm>
#include <cstddef>
#include <optional>

namespace game {

// Removes the first element equal to `value`; later elements move up one place.
template <typename List, typename T>
void RemoveIChild(List& list, const T& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

// The place from 1 of the first element equal to `value`, or nothing.
template <typename List, typename T>
std::optional<std::size_t> IsTableContain(const List& list, const T& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return std::nullopt;
  return static_cast<std::size_t>(it - list.begin()) + 1;
}

// True when any key of the map holds `value`.
template <typename Map, typename T>
bool IfContains(const Map& map, const T& value) {
  return std::any_of(map.begin(), map.end(),
                     [&](const auto& entry) { return entry.second == value; });
}

}  // namespace game
