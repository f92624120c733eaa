// Profiles, cue lists and the leaderboards the server keeps. Every request is the signed-in
// player's own: no request names the player it writes, so nobody can write another's profile.

#include "protocol/catalogue.h"

namespace protocol {
namespace {

constexpr std::size_t kCountryBytes = 2;     // two letters; the server keeps "ZZ" for no country
constexpr std::size_t kFlagsBytes = 64;      // one "0" or "1" per achievement, 1 to 64
constexpr std::size_t kCueListBytes = 8192;  // "index/level_" for every owned cue
constexpr std::size_t kWeekRowBytes = kNameBytes + 16;  // "name_CC_id"
constexpr double kLargestHead = 1000;
constexpr double kLargestTier = 6;

// Two lists of fields as one.
template <std::size_t A, std::size_t B>
constexpr std::array<FieldRule, A + B> Join(const std::array<FieldRule, A>& a,
                                            const std::array<FieldRule, B>& b) {
  std::array<FieldRule, A + B> out{};
  for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
  return out;
}

// The fields a profile shares, up- and down-loaded; the money is named by each kind.
constexpr std::array kProfileFields{
    FieldRule{"name", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"head", FieldType::integer, 0, kLargestHead},
    FieldRule{"exp", FieldType::number, 0, kLargestAmount},
    FieldRule{"game_win", FieldType::number, 0, kLargestAmount},
    FieldRule{"game_total", FieldType::number, 0, kLargestAmount},
    FieldRule{"balls_potted", FieldType::number, 0, kLargestAmount},
    FieldRule{"total_winning", FieldType::number, 0, kLargestAmount},
    FieldRule{"win_streak", FieldType::number, 0, kLargestAmount},
    FieldRule{"country", FieldType::text, 0, 0, kCountryBytes},
    FieldRule{"cue", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"rank_score", FieldType::number, 0, kLargestAmount},
    FieldRule{"vipexp", FieldType::number, 0, kLargestAmount},
    FieldRule{"trophy", FieldType::number, 0, kLargestAmount},
    FieldRule{"total_trophy", FieldType::number, 0, kLargestAmount},
    FieldRule{"champion", FieldType::number, 0, kLargestAmount},
};

// The own profile as the game holds it after a match, or at the first contact with a server: the
// coins in `jeton`, the crystals in `cash`, and the collected achievements.
constexpr auto kProfilePut =
    Join(kProfileFields, std::array{
                             FieldRule{"jeton", FieldType::number, 0, kLargestAmount},
                             FieldRule{"cash", FieldType::number, 0, kLargestAmount},
                             FieldRule{"flags", FieldType::text, 0, 0, kFlagsBytes},
                         });
// A profile the server holds, for the game's request `for` it: "own" (the player's own, which
// replaces the device's), "opponent" (one of a batch of other players) or "card" (a player picked
// on a board). The coins are in `cash`, the crystals in `crystal`.
constexpr auto kProfile = Join(Join(
                                   std::array{
                                       FieldRule{"for", FieldType::text, 0, 0, 8},
                                       FieldRule{"player", FieldType::integer, 1, kLargestId},
                                   },
                                   kProfileFields),
                               std::array{
                                   FieldRule{"cash", FieldType::number, 0, kLargestAmount},
                                   FieldRule{"crystal", FieldType::number, 0, kLargestAmount},
                               });

// The own profile (`own`), or a batch of other players' near the own rank score.
constexpr std::array kProfileGet{
    FieldRule{"own", FieldType::boolean},
};
// The profile of a player by id, picked on a board.
constexpr std::array kProfileOf{
    FieldRule{"player", FieldType::integer, 1, kLargestId},
};
// The owned cues with their levels, "index/level_" each: asked with cues_get, answered and
// uploaded as this.
constexpr std::array kCues{
    FieldRule{"cues", FieldType::text, 0, 0, kCueListBytes},
};
// One ladder tier, `place` 0 for tier 1 to 5 for tier 6, both ends included; asked with
// tiers_get, which the server answers with all six in order.
constexpr std::array kTier{
    FieldRule{"place", FieldType::integer, 0, kLargestTier - 1},
    FieldRule{"minscore", FieldType::number, 0, kLargestAmount},
    FieldRule{"maxscore", FieldType::number, 0, kLargestAmount},
};
// A won prize, added to the player's sum of the week; it is answered with nothing.
constexpr std::array kWeekPrize{
    FieldRule{"score", FieldType::number, 0, kLargestAmount},
};
// A board: `list` "ladder" (with its `tier`, 1 to 6), "week" or "global" (with tier 0). The
// answer is its rows, best first, then board_end with the same two fields.
constexpr std::array kBoard{
    FieldRule{"list", FieldType::text, 0, 0, 8},
    FieldRule{"tier", FieldType::integer, 0, kLargestTier},
};
constexpr std::array kLadderRow{
    FieldRule{"tier", FieldType::integer, 1, kLargestTier},
    FieldRule{"player", FieldType::integer, 1, kLargestId},
    FieldRule{"name", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"score", FieldType::number, 0, kLargestAmount},
    FieldRule{"game_total", FieldType::number, 0, kLargestAmount},
    FieldRule{"game_win", FieldType::number, 0, kLargestAmount},
    FieldRule{"country", FieldType::text, 0, 0, kCountryBytes},
};
// A weekly row: "name_CC_id", the name holding no "_", and the week's sum.
constexpr std::array kWeekRow{
    FieldRule{"row", FieldType::text, 0, 0, kWeekRowBytes},
    FieldRule{"score", FieldType::number, 0, kLargestAmount},
};
constexpr std::array kGlobalRow{
    FieldRule{"player", FieldType::integer, 1, kLargestId},
    FieldRule{"name", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"score", FieldType::number, 0, kLargestAmount},
    FieldRule{"country", FieldType::text, 0, 0, kCountryBytes},
};

constexpr std::array kKinds{
    KindRule{"profile_put", kProfilePut},
    KindRule{"profile_get", kProfileGet},
    KindRule{"profile_of", kProfileOf},
    KindRule{"profile", kProfile},
    KindRule{"cues_get", {}},
    KindRule{"cues_put", kCues},
    KindRule{"cues", kCues},
    KindRule{"tiers_get", {}},
    KindRule{"tier", kTier},
    KindRule{"week_prize", kWeekPrize},
    KindRule{"board_get", kBoard},
    KindRule{"board_end", kBoard},
    KindRule{"ladder_row", kLadderRow},
    KindRule{"week_row", kWeekRow},
    KindRule{"global_row", kGlobalRow},
};

}  // namespace

std::span<const KindRule> ProfileKinds() {
  return kKinds;
}

}  // namespace protocol
