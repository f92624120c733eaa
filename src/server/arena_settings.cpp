/*
 * Builds the default arena settings and reads a JSON object over them, checking each value against
 * fixed bounds. The readers return nothing on success and a message on the first problem, which
 * callers pass straight up. A key that is absent counts as success and leaves its target as it
 * was. Lists of rooms and prizes are built aside and replace the old ones only when every entry
 * has passed. The joining functions at the end make the texts sent to games, and also serve here
 * to check their length.
 */
#include "server/arena_settings.h"

#include <charconv>
#include <cmath>

namespace server {
namespace {

using nlohmann::json;

// The bounds the protocol sets on what the games are told.
constexpr std::size_t kMostRooms = 99;
constexpr std::size_t kMostTables = 99;
constexpr int kMostRounds = 50;
constexpr int kMostTrophies = 1000000;
constexpr int kLastCity = 99;
constexpr double kLargestFee = 1e12;
constexpr double kLeastFactor = 0.01;
constexpr double kLargestFactor = 100;
constexpr std::size_t kKindBytes = 64;
constexpr std::size_t kPrizeTextBytes = 512;  // the protocol's bound on the joined texts
// One minute. A lower bound above zero also keeps the period length from being zero, which
// PeriodOf divides by.
constexpr double kShortestPeriodHours = 1.0 / 60;
constexpr double kLongestPeriodHours = 366 * 24;
constexpr int kMostRankingRows = 1000;

// The arguments follow the field order of ArenaTableRules, which the braces fill by position.
ArenaTableRules Rules(int maxround, int trophy, int city, double fee, double factor) {
  return ArenaTableRules{maxround, trophy, city, fee, factor};
}

// `out` is written only after the checks pass. A "maxround" of 0 gives "arena: maxround is a whole
// number from 1 to 50", and 3.0 is refused too, since JSON keeps it as a floating-point number.
std::optional<std::string> ReadInt(const json& j, const char* key, int least, int most, int& out) {
  const auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (!it->is_number_integer() || it->get<long long>() < least || it->get<long long>() > most)
    return std::string("arena: ") + key + " is a whole number from " + std::to_string(least) +
           " to " + std::to_string(most);
  out = it->get<int>();
  return std::nullopt;
}

std::optional<std::string> ReadNumber(const json& j, const char* key, double least, double most,
                                      double& out) {
  const auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  // The comparisons are negated so that a NaN, for which both are false, is refused as well.
  if (!it->is_number() || !(it->get<double>() >= least) || !(it->get<double>() <= most))
    return std::string("arena: ") + key + " is a number from " + std::to_string(least) + " to " +
           std::to_string(most);
  out = it->get<double>();
  return std::nullopt;
}

// `rules` arrives with the struct's defaults, not those of a default table: {"maxround": 3} makes
// three rounds with 1 trophy, city 1, a fee of 100 and a factor of 2.
std::optional<std::string> ReadTable(const json& j, ArenaTableRules& rules) {
  if (!j.is_object()) return "arena: a table is an object";
  if (auto p = ReadInt(j, "maxround", 1, kMostRounds, rules.maxround)) return p;
  if (auto p = ReadInt(j, "trophy", 0, kMostTrophies, rules.trophy)) return p;
  if (auto p = ReadInt(j, "sceneindex", 1, kLastCity, rules.sceneindex)) return p;
  if (auto p = ReadNumber(j, "initprize", 0, kLargestFee, rules.initprize)) return p;
  return ReadNumber(j, "mutipower", kLeastFactor, kLargestFactor, rules.mutipower);
}

// The list given replaces all rooms; it is not merged with the default ones.
std::optional<std::string> ReadRooms(const json& j, ArenaSettings& settings) {
  if (!j.is_array() || j.empty() || j.size() > kMostRooms)
    return "arena: rooms is a list of 1 to 99 rooms";
  std::vector<std::vector<ArenaTableRules>> rooms;
  for (const json& room : j) {
    // A room that is not an object yields its own end(), so the test below refuses it without
    // looking for a key in it.
    const auto tables = room.is_object() ? room.find("tables") : room.end();
    if (tables == room.end() || !tables->is_array() || tables->empty() ||
        tables->size() > kMostTables)
      return "arena: a room has a list of 1 to 99 tables";
    std::vector<ArenaTableRules>& made = rooms.emplace_back();
    for (const json& table : *tables) {
      // The table is added first and filled in place; a failure discards the whole local list.
      if (auto p = ReadTable(table, made.emplace_back())) return p;
    }
  }
  settings.rooms = std::move(rooms);
  return std::nullopt;
}

// A kind is one "_"-separated field of the texts the games are sent.
std::optional<std::string> ReadPrizes(const json& j, ArenaSettings& settings) {
  // An empty list is allowed and means that no place is rewarded.
  if (!j.is_array()) return "arena: prizes is a list of places";
  std::vector<ArenaPrize> prizes;
  for (const json& prize : j) {
    const auto kind = prize.is_object() ? prize.find("kind") : prize.end();
    const auto amount = prize.is_object() ? prize.find("amount") : prize.end();
    if (kind == prize.end() || !kind->is_string() || kind->get<std::string>().empty() ||
        kind->get<std::string>().size() > kKindBytes ||
        kind->get<std::string>().find('_') != std::string::npos)
      return "arena: a prize's kind is a short text without \"_\"";
    // Infinity would pass the test for at least 0, hence the separate check that the amount is
    // finite.
    if (amount == prize.end() || !amount->is_number() || !(amount->get<double>() >= 0) ||
        !std::isfinite(amount->get<double>()))
      return "arena: a prize's amount is a number, at least 0";
    prizes.push_back({kind->get<std::string>(), amount->get<double>()});
  }
  // The same functions that make the sent texts measure them, so separators and number formatting
  // are counted.
  if (JoinedKinds(prizes).size() > kPrizeTextBytes ||
      JoinedAmounts(prizes).size() > kPrizeTextBytes)
    return "arena: the prizes' kinds and amounts, joined, are longer than 512 bytes";
  settings.prizes = std::move(prizes);
  return std::nullopt;
}

std::optional<std::string> ReadSeconds(const json& j, const char* key,
                                       std::chrono::milliseconds& out) {
  // Starts from the present value, so an absent key writes the same time back: 30000 ms becomes 30
  // s and 30000 ms again.
  double seconds = std::chrono::duration<double>(out).count();
  if (auto p = ReadNumber(j, key, 0.01, 3600, seconds)) return p;
  out = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  return std::nullopt;
}

}  // namespace

// The shortest form may be an exponent: 50000 stays "50000", while 100000 becomes "1e+05".
std::string AmountText(double amount) {
  char text[32];
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), amount);
  return error == std::errc() ? std::string(text, end) : "0";
}

std::string JoinedKinds(const std::vector<ArenaPrize>& prizes) {
  std::string out;
  // Empty `out` marks the first kind, which works because ReadPrizes refuses empty kinds. Kinds
  // "jeton" and "cash" give "jeton_cash".
  for (const ArenaPrize& prize : prizes) out += (out.empty() ? "" : "_") + prize.kind;
  return out;
}

std::string JoinedAmounts(const std::vector<ArenaPrize>& prizes) {
  std::string out;
  // Field n here belongs to field n of JoinedKinds, as both walk the same list in order.
  for (const ArenaPrize& prize : prizes) out += (out.empty() ? "" : "_") + AmountText(prize.amount);
  return out;
}

// These values do not pass through the readers, so a change here must keep to the bounds above by
// itself. Rules(2, 1, 1, 100, 2.5) is two rounds for 1 trophy in city 1, with a fee of 100 that
// grows to 250 in round 2.
ArenaSettings DefaultArenaSettings() {
  ArenaSettings s;
  // The first room is for beginners: short tables and gentle chains in the first cities.
  s.rooms.push_back({Rules(2, 1, 1, 100, 2.5), Rules(2, 1, 1, 100, 2.5), Rules(3, 2, 2, 200, 2),
                     Rules(3, 2, 2, 200, 2), Rules(3, 3, 3, 300, 1.5), Rules(4, 4, 3, 300, 1.5)});
  s.rooms.push_back({Rules(3, 3, 4, 500, 2), Rules(3, 3, 4, 500, 2), Rules(4, 5, 5, 800, 1.8),
                     Rules(4, 5, 5, 800, 1.8), Rules(5, 8, 5, 1000, 1.5)});
  // The last room is for the rich: long tables and steep chains in the grandest cities.
  s.rooms.push_back({Rules(3, 6, 6, 2000, 2.5), Rules(4, 10, 6, 3000, 2), Rules(5, 15, 7, 5000, 2),
                     Rules(6, 25, 7, 10000, 1.8)});
  s.prizes = {{"jeton", 50000}, {"jeton", 30000}, {"jeton", 20000}, {"cash", 50},
              {"cash", 30},     {"cash", 20},     {"jeton", 5000},  {"jeton", 5000},
              {"jeton", 5000},  {"jeton", 5000}};
  return s;
}

// Settings are applied in turn, so when a later one is refused the earlier ones have already
// changed `settings`.
std::optional<std::string> ReadArenaSettings(const json& j, ArenaSettings& settings) {
  if (!j.is_object()) return "arena is an object";
  if (const auto it = j.find("rooms"); it != j.end()) {
    if (auto p = ReadRooms(*it, settings)) return p;
  }
  if (const auto it = j.find("prizes"); it != j.end()) {
    if (auto p = ReadPrizes(*it, settings)) return p;
  }
  double hours = std::chrono::duration<double, std::ratio<3600>>(settings.period).count();
  if (auto p = ReadNumber(j, "period_hours", kShortestPeriodHours, kLongestPeriodHours, hours))
    return p;
  // Rounding rather than truncating keeps a fraction such as 1/60 hour at 60 seconds even if the
  // product falls just short of it.
  settings.period = std::chrono::seconds(static_cast<long long>(std::llround(hours * 3600)));
  if (auto p = ReadInt(j, "ranking_rows", 1, kMostRankingRows, settings.ranking_rows)) return p;
  if (auto p = ReadSeconds(j, "report_seconds", settings.report_within)) return p;
  return ReadSeconds(j, "start_seconds", settings.start_within);
}

}  // namespace server
