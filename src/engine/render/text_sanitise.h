#pragma once
// Makes text that a player typed harmless to lay out: valid UTF-8, one line, bounded length.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::render {

// Invalid UTF-8 becomes U+FFFD, control characters (line breaks among them) are dropped, and at
// most `max_chars` code points are kept; `cut` tells whether any were left out for length.
std::string PlainText(std::string_view text, std::size_t max_chars, bool& cut);

}  // namespace engine::render
