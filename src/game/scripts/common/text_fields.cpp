/*
 * Finds fields by searching for separators on each call and copies out just the field asked for.
 */
#include "game/scripts/common/text_fields.h"

#include <algorithm>

namespace game {

int GetStringPartCount(std::string_view text, char separator) {
  return static_cast<int>(std::count(text.begin(), text.end(), separator)) + 1;
}

std::optional<std::string> GetStringDataSingle(std::string_view text, int n, char separator) {
  if (n < 1 || GetStringPartCount(text, separator) < n) return std::nullopt;
  std::size_t begin = 0;
  // The count check above guarantees that each search finds a separator. In "CN_120_2", field 2
  // begins at 3 and ends at 6, giving "120".
  for (int field = 1; field < n; ++field) begin = text.find(separator, begin) + 1;
  const std::size_t end = text.find(separator, begin);
  return std::string(text.substr(begin, end == std::string_view::npos ? end : end - begin));
}

}  // namespace game
