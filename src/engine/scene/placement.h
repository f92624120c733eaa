#pragma once
// One entity as a scene places it or an object template describes it, read and checked, with
// its properties already merged over the class's defaults.

#include <string>
#include <vector>

#include "engine/scene/volume.h"
#include "platform/scene.h"

namespace engine::scene {

struct Placement {
  std::string class_name;
  std::string name;
  platform::Vec3 position{};
  platform::Vec3 forward{0, 0, 1};  // unit, and at right angles to `up`
  platform::Vec3 up{0, 1, 0};
  platform::Tree properties = platform::Tree::Object{};
  Volume volume;
  std::vector<platform::SubObject> parts;
  std::string where;  // "path:line" of the element, for later messages
};

}  // namespace engine::scene
