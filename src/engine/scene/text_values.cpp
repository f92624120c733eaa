/*
 * Reads attribute text strictly: a value either parses as a whole or gives nullopt, with no
 * partial result. ParseVec3 builds on ParseNumbers, which splits the text and hands each piece to
 * ParseNumber.
 */
#include "engine/scene/text_values.h"

#include <charconv>
#include <cmath>

namespace engine::scene {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsSeparator(char c) {
  return IsSpace(c) || c == ',';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  // from_chars does not take a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Rejects trailing text such as "3px", values out of range such as "1e999", and the "inf" and
  // "nan" that from_chars accepts.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> ParseFlag(std::string_view text) {
  // Case matters: "True" is not a flag.
  text = Trimmed(text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
  std::vector<double> numbers;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    // Reached when only separators were left. A run of them counts as one, so "1,,2" gives two
    // numbers.
    if (end == at) break;
    const auto number = ParseNumber(text.substr(at, end - at));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    at = end;
  }
  return numbers;
}

std::optional<platform::Vec3> ParseVec3(std::string_view text) {
  const auto numbers = ParseNumbers(text);
  if (!numbers || numbers->size() != 3) return std::nullopt;
  return platform::Vec3{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

}  // namespace engine::scene
