#pragma once
// Reads a level scene: a <scene> of <entity> elements and <include> elements that bring in the
// entities of another scene file at that point.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/entity_xml.h"
#include "engine/scene/placement.h"
#include "engine/scene/problem_list.h"

namespace engine::scene {

// The placements in the scene's order, or nullopt when the file itself is missing or malformed.
// Everything else that is wrong (an unknown class, a bad value, a missing include) is recorded
// with its file and line, and what can be read is kept.
std::optional<std::vector<Placement>> ReadSceneFile(const std::filesystem::path& root,
                                                    std::string_view path,
                                                    const ClassRegistry& classes,
                                                    ProblemList& problems,
                                                    const std::function<void(double)>& progress);

}  // namespace engine::scene
