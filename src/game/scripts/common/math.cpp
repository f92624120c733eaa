#include "game/scripts/common/math.h"

#include "game/scripts/common/text_format.h"

namespace game {

std::string Vec3ToString(Vec3 a) {
  // Appended piece by piece: GCC 12 warns falsely of overlapping copies in the chain of `+`.
  std::string text = "{";
  text += FormatNumber(a.x);
  text += ',';
  text += FormatNumber(a.y);
  text += ',';
  text += FormatNumber(a.z);
  text += '}';
  return text;
}

}  // namespace game
