#pragma once
// Every random draw of the game. Each takes the one uniform source, so a seeded source replays a
// whole game.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/random.h"

namespace game {

double RandomUniform(platform::Random& random);
double RandomFloat(platform::Random& random, double low, double high);

// Every whole number from low to high, both included, equally likely.
int RandomInt(platform::Random& random, int low, int high);

bool RandomBool(platform::Random& random);

// A whole number from 0 to 100, each of the 101 values equally likely.
int Random0To100(platform::Random& random);

// True with the probability floor(100 x chance) / 100: 100 tickets, floor(100 x chance) of them
// true, shuffled, one drawn.
bool RandomBoolByChance(platform::Random& random, double chance);

// A key drawn with the probability floor(100 x p) / (sum of all floor(100 x p)); a probability
// below 0.01 is never drawn. Nothing when no key has a ticket.
std::optional<std::string> RandomItem(platform::Random& random,
                                      const std::map<std::string, double>& chances,
                                      std::optional<std::string_view> leave_out = std::nullopt);

// A place in a list of tickets' weights, from 0; the same rule as RandomItem, for lists whose
// entries are not keyed.
std::optional<std::size_t> RandomTicket(platform::Random& random, std::span<const double> chances);

// A place from 1 by cumulative rates: r is one of 0, 0.01, ..., 1 and the first place whose
// running share of the total reaches r wins. Nothing when the rates sum to 0.
std::optional<int> RandomIndexFromRateList(platform::Random& random, std::span<const double> rates);

// An element's place from 1, each equally likely; nothing for an empty list.
std::optional<std::size_t> GetRandomMember(platform::Random& random, std::size_t count);

}  // namespace game
