/*
 * Builds the game's draws on one shared source. RandomItem and RandomTicket turn chances into
 * whole tickets with TicketsFor, then DrawTicket shuffles them and picks one. How many values a
 * draw takes from the source is part of its behaviour: a shortcut with the same odds would shift
 * every later draw of a seeded replay.
 */
#include "game/scripts/common/random_draws.h"

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace game {
namespace {

// Shuffles the way every ticket draw of the game does: each place swaps with a random place.
template <typename T>
void ShuffleTickets(platform::Random& random, std::vector<T>& tickets) {
  const int n = static_cast<int>(tickets.size());
  for (int i = 0; i < n; ++i) {
    std::swap(tickets[static_cast<std::size_t>(i)],
              tickets[static_cast<std::size_t>(RandomInt(random, 1, n) - 1)]);
  }
}

// Takes n + 1 values from the source for n tickets, n for the shuffle and one for the pick; an
// empty list takes none.
template <typename T>
std::optional<T> DrawTicket(platform::Random& random, std::vector<T>& tickets) {
  if (tickets.empty()) return std::nullopt;
  ShuffleTickets(random, tickets);
  const int n = static_cast<int>(tickets.size());
  return tickets[static_cast<std::size_t>(RandomInt(random, 1, n) - 1)];
}

int TicketsFor(double chance) {
  // Rounds down to whole hundredths: 0.257 gives 25 tickets and 0.005 gives none. The test below
  // also turns a negative or NaN chance into 0, which keeps the callers' cast to size_t in range.
  const double tickets = std::floor(100.0 * chance);
  return tickets > 0 ? static_cast<int>(tickets) : 0;
}

}  // namespace

double RandomUniform(platform::Random& random) {
  return random.Uniform();
}

double RandomFloat(platform::Random& random, double low, double high) {
  return random.Range(low, high);
}

int RandomInt(platform::Random& random, int low, int high) {
  // In real numbers, so that the count of a wide range cannot overflow.
  const double count = static_cast<double>(high) + 1 - static_cast<double>(low);
  // Uniform must stay below 1, or the result could be high + 1. With low 1 and high 6, a draw of
  // 0.5 gives floor(0.5 x 6 + 1) = 4.
  return static_cast<int>(std::floor(random.Uniform() * count + low));
}

bool RandomBool(platform::Random& random) {
  return RandomInt(random, 0, 1) == 1;
}

int Random0To100(platform::Random& random) {
  std::vector<int> values(101);
  std::iota(values.begin(), values.end(), 0);
  for (int i = 1; i <= 100; ++i) {
    std::swap(values[0], values[static_cast<std::size_t>(RandomInt(random, i + 1, 101) - 1)]);
  }
  return values[static_cast<std::size_t>(RandomInt(random, 1, 101) - 1)];
}

bool RandomBoolByChance(platform::Random& random, double chance) {
  // Ticket i wins when i <= 100 x chance, a real product: 0.29 gives 28 winning tickets.
  std::vector<char> tickets(100);
  for (int i = 1; i <= 100; ++i) tickets[static_cast<std::size_t>(i - 1)] = i <= 100 * chance;
  return DrawTicket(random, tickets).value_or(0) != 0;
}

std::optional<std::string> RandomItem(platform::Random& random,
                                      const std::map<std::string, double>& chances,
                                      std::optional<std::string_view> leave_out) {
  // Holds pointers to the map's own keys, so up to 100 tickets for a likely key copy no strings;
  // the map outlives the draw. Chances {a: 0.5, b: 0.25} make 50 and 25 tickets, so a comes up two
  // times in three.
  std::vector<const std::string*> tickets;
  for (const auto& [key, chance] : chances) {
    if (leave_out && key == *leave_out) continue;
    tickets.insert(tickets.end(), static_cast<std::size_t>(TicketsFor(chance)), &key);
  }
  const auto drawn = DrawTicket(random, tickets);
  if (!drawn) return std::nullopt;
  return **drawn;
}

std::optional<std::size_t> RandomTicket(platform::Random& random, std::span<const double> chances) {
  std::vector<std::size_t> tickets;
  for (std::size_t i = 0; i < chances.size(); ++i) {
    tickets.insert(tickets.end(), static_cast<std::size_t>(TicketsFor(chances[i])), i);
  }
  return DrawTicket(random, tickets);
}

std::optional<int> RandomIndexFromRateList(platform::Random& random,
                                           std::span<const double> rates) {
  const double total = std::accumulate(rates.begin(), rates.end(), 0.0);
  // Written as a negation so that a NaN total is refused as well.
  if (!(total > 0)) return std::nullopt;
  const double r = Random0To100(random) / 100.0;
  double sum = 0;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    sum += rates[i];
    // Rates {1, 3} give running shares 0.25 and 1: the 26 values of r from 0 to 0.25 choose place
    // 1, the other 75 place 2.
    if (r <= sum / total) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(rates.size());  // rounding can leave the last share a hair below 1
}

std::optional<std::size_t> GetRandomMember(platform::Random& random, std::size_t count) {
  if (count == 0) return std::nullopt;
  return static_cast<std::size_t>(RandomInt(random, 1, static_cast<int>(count)));
}

}  // namespace game
