#include "game/scripts/common/math.h"

#include <sstream>

namespace game {

std::string Vec3ToString(Vec3 a) {
  std::ostringstream out;
  out << '{' << a.x << ',' << a.y << ',' << a.z << '}';
  return out.str();
}

}  // namespace game
