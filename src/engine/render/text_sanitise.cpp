/*
 * Filters text one code point at a time, counting the kept ones, not bytes, against the limit.
 */
#include "engine/render/text_sanitise.h"

#include <algorithm>

#include "platform/utf8.h"

namespace engine::render {
namespace {

using platform::utf8::AppendUtf8;
using platform::utf8::kReplacement;
using platform::utf8::NextCodePoint;

bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::string PlainText(std::string_view text, std::size_t max_chars, bool& cut) {
  std::string out;
  out.reserve(std::min(text.size(), max_chars * 4));
  std::size_t kept = 0, at = 0;
  cut = false;
  while (at < text.size()) {
    const char32_t c = NextCodePoint(text, at);
    if (IsControl(c)) continue;
    // Control characters are skipped before this test, so with a limit of 3, "abc" and a newline
    // is not cut but "abcd" is.
    if (kept == max_chars) {
      cut = true;
      break;
    }
    AppendUtf8(out, c);
    ++kept;
  }
  return out;
}

}  // namespace engine::render
