#pragma once
// Fields of the separated texts that servers and peers send ("3/2_5/1_", "CN_120_2").

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The number of fields: the separators plus one (the empty text has one field).
int GetStringPartCount(std::string_view text, char separator = '_');

// The n-th field from 1; an empty field is "". Nothing when the text has fewer than n fields or n
// is below 1. Splitting is cheap, so nothing is cached: a peer cannot make this hold memory.
std::optional<std::string> GetStringDataSingle(std::string_view text, int n, char separator = '_');

}  // namespace game
