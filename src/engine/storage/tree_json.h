#pragma once
// Trees as JSON: records, settings files and messages travel as JSON text. Numbers are doubles,
// objects keep their keys; nothing is refused but malformed text.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tree.h"

namespace engine {

// Arrays and objects nested deeper than this are refused: a tree is walked recursively, and
// hostile text must not exhaust the stack. Real records nest a handful of levels.
inline constexpr int kMaxTreeDepth = 256;

// Parses JSON text (a complete document, nothing after it). On failure returns nullopt and puts
// a one-line reason in `error`, naming the byte where the text went wrong.
std::optional<platform::Tree> TreeFromJsonText(std::string_view text, std::string& error);

// The tree as JSON text; `indent` < 0 gives one line. Numbers that JSON cannot hold (NaN,
// infinities) become null, and bytes that are not UTF-8 become U+FFFD, so this never fails.
std::string TreeToJsonText(const platform::Tree& tree, int indent = -1);

nlohmann::json TreeToJson(const platform::Tree& tree);

// Nullopt when the value nests deeper than kMaxTreeDepth or holds binary data.
std::optional<platform::Tree> TreeFromJson(const nlohmann::json& json);

}  // namespace engine
