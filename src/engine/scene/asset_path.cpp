/*
 * Turns an asset path into a file path below the root by refusing what could leave it, then
 * joining.
 */
#include "engine/scene/asset_path.h"

namespace engine::scene {

std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& root,
                                               std::string_view path) {
  std::filesystem::path relative(path);
  // Joining an absolute path would discard the root, so this check comes first.
  if (path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  if (!relative.has_extension()) relative += ".xml";
  return root / relative;
}

}  // namespace engine::scene
