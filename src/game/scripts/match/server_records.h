#pragma once
// What the profile and arena servers and a peer send, as plain values, and the readers of their
// separated texts. Everything here arrives from outside: a reader refuses what it cannot use and
// never trusts a number to be finite.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/scripts/records/user_data.h"

namespace game {

// A downloaded profile: the public profile with `cash`, `crystal` and `bself` filled, `info` the
// six-field text, and the server's player id.
struct ServerProfile {
  UserInfo user;
  std::string id;
};

// One row of a leaderboard; the arena ranking fills trophy in place of score.
struct RankEntry {
  std::string name;
  double score = 0;
  std::string country;
  double id = 0;
  double trophy = 0;
};

// A ladder row as the boards keep it.
struct LadderEntry {
  std::string name;
  double score = 0;
  double game_total = 0;
  double game_win = 0;
  std::string country;
  double id = 0;
};

// One room of the arena lobby.
struct LobbyRoom {
  double usercount = 0;
  double tablecount = 0;
};

// The whole text as a finite number; nothing for "", "12x", "inf" or "nan".
std::optional<double> FiniteNumber(std::string_view text);

// The six fields of a server profile's info: country code, rank score, VIP points, trophies,
// total trophies and arena titles. A field that is missing or not a number is absent.
struct ServerInfo {
  std::optional<std::string> country;
  std::optional<double> rank_score;
  std::optional<double> vipexp;
  std::optional<double> trophy;
  std::optional<double> total_trophy;
  std::optional<double> champion;
};
ServerInfo ParseServerInfo(std::string_view info);

// A weekly board row "name_CC_id": the name before the first "_", the two characters after it,
// the id after the second "_" (0 without one or when it is not a number). Without any "_" the
// whole text is the name and the country "ZZ".
RankEntry ParseWeekRow(std::string_view row, double score);

// One entry of a cue list "index/level_": the index, and the level when it is a number.
struct CueListEntry {
  std::optional<double> index;
  std::optional<double> level;
};
// The non-empty entries in their order.
std::vector<CueListEntry> ParseCueList(std::string_view text);

}  // namespace game
