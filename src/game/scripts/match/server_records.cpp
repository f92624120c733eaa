/*
 * Turns the separated texts of servers and peers into plain values. Each number goes through
 * FiniteNumber, so a missing, malformed or infinite one becomes an absent value or, for a weekly
 * row's id, 0. The readers only parse and report absence; choosing defaults for a profile and
 * checking a cue's index and level is left to the caller.
 */
#include "game/scripts/match/server_records.h"

#include <charconv>
#include <cmath>

#include "game/scripts/common/text_fields.h"

namespace game {
namespace {

constexpr std::string_view kUnknownCountry = "ZZ";
constexpr std::size_t kCountryLength = 2;

std::optional<double> NumberField(std::string_view text, int n, char separator = '_') {
  const auto field = GetStringDataSingle(text, n, separator);
  if (!field) return std::nullopt;
  return FiniteNumber(*field);
}

}  // namespace

std::optional<double> FiniteNumber(std::string_view text) {
  // from_chars accepts "inf" and "nan" and stops quietly at the first character it cannot use,
  // hence the checks of isfinite and of stop against end: "12x" stops at "x" and is refused.
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

ServerInfo ParseServerInfo(std::string_view info) {
  ServerInfo parsed;
  // An empty country counts as absent, so the caller's default country applies to it.
  if (auto country = GetStringDataSingle(info, 1); country && !country->empty()) {
    parsed.country = std::move(*country);
  }
  parsed.rank_score = NumberField(info, 2);
  parsed.vipexp = NumberField(info, 3);
  parsed.trophy = NumberField(info, 4);
  parsed.total_trophy = NumberField(info, 5);
  parsed.champion = NumberField(info, 6);
  return parsed;
}

RankEntry ParseWeekRow(std::string_view row, double score) {
  RankEntry entry;
  entry.score = score;
  const std::size_t first = row.find('_');
  if (first == std::string_view::npos) {
    entry.name = std::string(row);
    entry.country = std::string(kUnknownCountry);
    return entry;
  }
  // For "Ann_DE_42" the name is "Ann" and rest is "DE_42"; the country is "DE" and the text after
  // the next "_" gives the id 42.
  entry.name = std::string(row.substr(0, first));
  const std::string_view rest = row.substr(first + 1);
  entry.country = std::string(rest.substr(0, kCountryLength));
  if (const std::size_t second = rest.find('_'); second != std::string_view::npos) {
    entry.id = FiniteNumber(rest.substr(second + 1)).value_or(0);
  }
  return entry;
}

std::vector<CueListEntry> ParseCueList(std::string_view text) {
  std::vector<CueListEntry> entries;
  const int count = GetStringPartCount(text);
  for (int n = 1; n <= count; ++n) {
    const std::string field = GetStringDataSingle(text, n).value_or("");
    if (field.empty()) continue;
    // An entry with an unreadable index is still returned, with the index absent, and the caller
    // has to skip it. "3/2" gives index 3 and level 2.
    entries.push_back({NumberField(field, 1, '/'), NumberField(field, 2, '/')});
  }
  return entries;
}

}  // namespace game
