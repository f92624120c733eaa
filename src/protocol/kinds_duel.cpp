// The duel search: players looking for an opponent in a city near a score, the room of two that
// the server makes for a pair it found, and the start of their match through the relay.

#include "protocol/catalogue.h"

namespace protocol {
namespace {

// A player of a duel's room as its own game described itself: the name as typed, the head, the
// info text ("country_vipexp" or "country_vipexp_titles") and the ladder score, -1 when none was
// given.
constexpr FieldRule kName{"name", FieldType::text, 0, 0, kNameBytes};
constexpr FieldRule kHead{"head", FieldType::integer, 0, 999};
constexpr FieldRule kInfo{"info", FieldType::text, 0, 0, kNameBytes};
constexpr FieldRule kScore{"rank_score", FieldType::number, -1, kLargestAmount};

// Look for an opponent in a city, near a ladder score.
constexpr std::array kSearch{
    FieldRule{"city", FieldType::integer, 1, 99},
    FieldRule{"score", FieldType::number, 0, kLargestAmount},
};
// The host's room, made with its profile.
constexpr std::array kRoom{
    FieldRule{"city", FieldType::integer, 1, 99}, kName, kHead, kInfo, kScore,
};
constexpr std::array kJoin{kName, kHead, kInfo, kScore};
// One player of the room, at its place from 0.
constexpr std::array kUser{
    FieldRule{"place", FieldType::integer, 0, 1}, kName, kHead, kInfo, kScore,
};
// The room is as the users just sent: how many, and this side's place among them.
constexpr std::array kUsers{
    FieldRule{"count", FieldType::integer, 0, 2},
    FieldRule{"own", FieldType::integer, 0, 1},
};
constexpr std::array kGo{
    FieldRule{"host", FieldType::boolean},
};

constexpr std::array kKinds{
    KindRule{"duel_search", kSearch},  // game: look for an opponent
    KindRule{"duel_stop", {}},         // game: look no more
    KindRule{"duel_create", {}},       // server: an opponent is found; make the room
    KindRule{"duel_room", kRoom},      // game, the host: the room, made
    KindRule{"duel_refresh", {}},      // server: the room waits for you; join it
    KindRule{"duel_join", kJoin},      // game, the other: joining the room
    KindRule{"duel_user", kUser},      // server: a player of the room
    KindRule{"duel_users", kUsers},    // server: the room's players are all told
    KindRule{"duel_failed", {}},       // server: the room is gone before you were in
    KindRule{"duel_start", {}},        // game, the host: start the match
    KindRule{"duel_go", kGo},          // server: the match starts, through the relay
    KindRule{"duel_leave", {}},        // game: out of the room
};

}  // namespace

std::span<const KindRule> DuelKinds() {
  return kKinds;
}

}  // namespace protocol
