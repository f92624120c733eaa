#pragma once
// What the tests of two games playing each other check alike. Both must judge every shot alike;
// each reads the match from its own seat (slot 1 is always the player at that device), so what
// one calls its own the other calls the opponent's: the turn, the groups and the rule message
// are compared mirrored. And every coin must be accounted for, the rewards of levels risen to
// during a match included.

#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "game/scripts/tables/progression_tables.h"

namespace test {

// A rule message as the other side reads it: the own "you" is the other's "he" or "him".
inline std::string AsTheOtherSees(const std::string& id) {
  const auto swap = [&](const std::string& from, const std::string& to) {
    return id.rfind(from, 0) == 0 ? to + id.substr(from.size()) : std::string();
  };
  for (const auto& [mine, theirs] :
       {std::pair{"rule_you_turn", "rule_him_turn"}, std::pair{"rule_you_call", "rule_him_call"},
        std::pair{"rule_you_", "rule_he_"}}) {
    if (std::string seen = swap(mine, theirs); !seen.empty()) return seen;
    if (std::string seen = swap(theirs, mine); !seen.empty()) return seen;
  }
  return id;
}

// Both sides' answers to the driver's `match` after a shot: the same player's turn, the same
// groups, ball in hand and rule message, the same end, and then one winner.
inline void ExpectTheSameVerdict(const nlohmann::json& here, const nlohmann::json& there) {
  EXPECT_EQ(here["turn"].get<int>(), 3 - there["turn"].get<int>()) << "the same player's turn";
  EXPECT_EQ(here["groups"][0], there["groups"][1]);
  EXPECT_EQ(here["groups"][1], there["groups"][0]);
  EXPECT_EQ(here["in_hand"], there["in_hand"]);
  EXPECT_EQ(AsTheOtherSees(here["message"]), there["message"]) << "the same rule message";
  EXPECT_EQ(here["over"], there["over"]);
  if (here["over"].get<bool>()) {
    EXPECT_NE(here["won"], there["won"]) << "one wins, the other loses";
  }
}

// The coins of the levels a player rose by, from `before` to `after`.
inline double LevelRewards(int before, int after) {
  double coins = 0;
  for (int level = before + 1; level <= after; ++level)
    coins += game::exl_grade_data.reward[static_cast<std::size_t>(level - 1)];
  return coins;
}

}  // namespace test
