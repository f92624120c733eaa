#pragma once
// Asset paths ("scene/levels/room1/room1.lv", "obj/ball") name files under the assets root.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::scene {

// The file an asset path names. A path without an extension names its ".xml" file. nullopt for
// an empty or absolute path and for one that climbs out of the root with "..".
std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& root,
                                               std::string_view path);

}  // namespace engine::scene
