#pragma once
// The arena's settings: the lobby rooms with their tables, the ranking period and the rewards of
// its places, and how long the server waits on the games at a table. The defaults make a working
// arena: three rooms of tables in different cities with fee chains from gentle to steep.

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace server {

// One table's rules, as the games are told them: the rounds, the trophies of the final, the city,
// the round-1 fee in coins and the factor by which the fee grows from round to round.
struct ArenaTableRules {
  int maxround = 2;
  int trophy = 1;
  int sceneindex = 1;
  double initprize = 100;
  double mutipower = 2;
};

// What a place of an ended period wins: a kind the game knows ("jeton" coins, "cash" crystals,
// "huafei" phone credit) or any other, shown as text, and its amount.
struct ArenaPrize {
  std::string kind;
  double amount = 0;
};

struct ArenaSettings {
  std::vector<std::vector<ArenaTableRules>> rooms;  // room 1 first, each its tables from 1
  std::chrono::seconds period{7 * 24 * 3600};       // from Monday 1970-01-05 00:00 UTC
  std::vector<ArenaPrize> prizes;                   // place 1 first
  int ranking_rows = 50;                            // rows of the ranking sent to a game
  // After a round's first report, how long the other side has for its own; a side that stays
  // silent longer has left the table.
  std::chrono::milliseconds report_within{30000};
  // From both players ready to the start of their match; the challenger is then unseated.
  std::chrono::milliseconds start_within{20000};
};

ArenaSettings DefaultArenaSettings();

// The prizes' kinds and amounts by place, each joined by "_", as the games are sent them.
std::string JoinedKinds(const std::vector<ArenaPrize>& prizes);
std::string JoinedAmounts(const std::vector<ArenaPrize>& prizes);
// The shortest text that reads back as the amount.
std::string AmountText(double amount);

// Reads the "arena" object of the configuration file over `settings`; the reason when a setting
// is of the wrong kind or out of its bounds. A setting the object does not name keeps its value.
std::optional<std::string> ReadArenaSettings(const nlohmann::json& j, ArenaSettings& settings);

}  // namespace server
