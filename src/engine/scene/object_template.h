#pragma once
// Reads an object template: <object class="..."> with its <part> sub-objects, property
// overrides and, for a trigger class, its volume.

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/scene/entity_xml.h"
#include "engine/scene/placement.h"
#include "engine/scene/problem_list.h"

namespace engine::scene {

// nullopt when the file is missing or malformed. An unknown class is recorded and gives a
// template with no class, whose objects are bare.
std::optional<Placement> ReadObjectTemplate(const std::filesystem::path& root,
                                            std::string_view path, const ClassRegistry& classes,
                                            ProblemList& problems);

}  // namespace engine::scene
