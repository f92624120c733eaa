#include "game/scripts/common/math.h"

#include "game/scripts/common/text_format.h"

namespace game {

std::string Vec3ToString(Vec3 a) {
  return "{" + FormatNumber(a.x) + "," + FormatNumber(a.y) + "," + FormatNumber(a.z) + "}";
}

}  // namespace game
