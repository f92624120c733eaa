// The arena: lobby rooms, tables and seats, the match room of a table, rounds, notices and the
// ranking periods.

#include "protocol/catalogue.h"

namespace protocol {
namespace {

constexpr double kMostRooms = 99;
constexpr double kMostTables = 99;
constexpr double kMostUsers = 100000;
constexpr double kMostRounds = 50;
constexpr double kLargestHead = 999;
constexpr double kLargestScore = 1e9;
constexpr double kLongestPeriod = 366 * 86400.0;  // seconds
constexpr double kMostPlaces = 1000;
constexpr std::size_t kCountryBytes = 8;  // a two-letter flag, with room for "ZZ"-like marks
constexpr std::size_t kRewardTextBytes = 512;

// The game asks for the lobby rooms, naming its channel.
constexpr std::array kLobby{
    FieldRule{"channel", FieldType::text, 0, 0, kNameBytes},
};
// One lobby room: its number, the players in it and its tables.
constexpr std::array kRoom{
    FieldRule{"room", FieldType::integer, 1, kMostRooms},
    FieldRule{"users", FieldType::integer, 0, kMostUsers},
    FieldRule{"tables", FieldType::integer, 1, kMostTables},
};
// Why the lobby will not serve this game: "version" or "maintenance".
constexpr std::array kRefused{
    FieldRule{"reason", FieldType::text, 0, 0, kNameBytes},
};
constexpr std::array kRoomNumber{
    FieldRule{"room", FieldType::integer, 1, kMostRooms},
};

// A table's rules: the rounds, the final's trophies, the city, the round-1 fee in coins and the
// factor by which the fee grows.
constexpr std::array kTable{
    FieldRule{"table", FieldType::integer, 1, kMostTables},
    FieldRule{"maxround", FieldType::integer, 1, kMostRounds},
    FieldRule{"trophy", FieldType::integer, 0, 1000000},
    FieldRule{"sceneindex", FieldType::integer, 1, 99},
    FieldRule{"initprize", FieldType::number, 0, kLargestAmount},
    FieldRule{"mutipower", FieldType::number, 0.01, 100},
};

// A table's seats: chair 1 the champion, chair 2 the challenger; a head of 0 is an empty chair.
#define BAIZE_CHAIR(n)                                                          \
  FieldRule{"head" n, FieldType::integer, 0, kLargestHead},                     \
      FieldRule{"name" n, FieldType::text, 0, 0, kNameBytes},                   \
      FieldRule{"country" n, FieldType::text, 0, 0, kCountryBytes}, FieldRule { \
    "rank_score" n, FieldType::number, 0, kLargestScore                         \
  }
constexpr std::array kSeats{
    FieldRule{"table", FieldType::integer, 1, kMostTables},
    FieldRule{"round", FieldType::integer, 1, kMostRounds},
    FieldRule{"cansit", FieldType::boolean},
    BAIZE_CHAIR("1"),
    BAIZE_CHAIR("2"),
};
#undef BAIZE_CHAIR

// The game asks for a seat at a table of its lobby room.
constexpr std::array kSit{
    FieldRule{"table", FieldType::integer, 1, kMostTables},
    FieldRule{"head", FieldType::integer, 0, kLargestHead},
    FieldRule{"rank_score", FieldType::number, 0, kLargestScore},
};
// The answer: "champion" (chair 1, the table was empty), "challenger" (chair 2), "refused", or
// "unreachable" (the champion cannot be reached now). The chair is 0 unless seated.
constexpr std::array kSeat{
    FieldRule{"table", FieldType::integer, 1, kMostTables},
    FieldRule{"chair", FieldType::integer, 0, 2},
    FieldRule{"result", FieldType::text, 0, 0, kNameBytes},
};
// The player's chair at the table changed: 1 the champion, 2 the challenger.
constexpr std::array kChair{
    FieldRule{"chair", FieldType::integer, 1, 2},
};
// The game says that the player of its chair is ready for the round.
constexpr std::array kReady{
    FieldRule{"chair", FieldType::integer, 1, 2},
};
// The champion makes the table's match room, in the table's city.
constexpr std::array kRoomMake{
    FieldRule{"sceneindex", FieldType::integer, 1, 99},
};
// The players in the table's match room.
constexpr std::array kRoomUsers{
    FieldRule{"count", FieldType::integer, 0, 2},
};
// The match starts; the champion hosts it and draws the rack.
constexpr std::array kLoading{
    FieldRule{"host", FieldType::boolean},
};
// The game's result of a round: whether its player won, the round, and whether the player quit.
constexpr std::array kRound{
    FieldRule{"won", FieldType::boolean},
    FieldRule{"round", FieldType::integer, 1, kMostRounds},
    FieldRule{"quit", FieldType::boolean},
};
// The server's word that the round counts; after a final the table is over.
constexpr std::array kRoundOver{
    FieldRule{"final", FieldType::boolean},
};
constexpr std::array kChat{
    FieldRule{"text", FieldType::text, 0, 0, kLineBytes},
};
constexpr std::array kCue{
    FieldRule{"cue", FieldType::text, 0, 0, kNameBytes},
};

// Notices to the players of the lobby room, or of the whole arena.
constexpr std::array kNoticeRound{
    FieldRule{"winner", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"loser", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"final", FieldType::boolean},
};
constexpr std::array kNoticeCue{
    FieldRule{"player", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"cue", FieldType::text, 0, 0, kNameBytes},
};
constexpr std::array kNoticeRank{
    FieldRule{"player", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"rank", FieldType::integer, 1, kMostPlaces},
};

// The ranking of the period: the reward kinds and amounts by place, each joined by "_", and the
// seconds left; its rows follow, one a place.
constexpr std::array kRanking{
    FieldRule{"kinds", FieldType::text, 0, 0, kRewardTextBytes},
    FieldRule{"amounts", FieldType::text, 0, 0, kRewardTextBytes},
    FieldRule{"seconds", FieldType::number, 0, kLongestPeriod},
};
constexpr std::array kRank{
    FieldRule{"place", FieldType::integer, 1, kMostPlaces},
    FieldRule{"name", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"country", FieldType::text, 0, 0, kCountryBytes},
    FieldRule{"trophy", FieldType::number, 0, kLargestAmount},
    FieldRule{"player", FieldType::integer, 1, kLargestId},
};
// A reward of an ended period: the place, the prize's kind ("jeton", "cash", ...) and its amount;
// the server keeps it until the game acknowledges it by its number.
constexpr std::array kReward{
    FieldRule{"reward", FieldType::integer, 1, kLargestId},
    FieldRule{"place", FieldType::integer, 1, kMostPlaces},
    FieldRule{"prize", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"amount", FieldType::text, 0, 0, kNameBytes},
};
constexpr std::array kRewardAck{
    FieldRule{"reward", FieldType::integer, 1, kLargestId},
};

constexpr std::array kKinds{
    // The game's requests.
    KindRule{"arena_lobby", kLobby},
    KindRule{"arena_enter", kRoomNumber},
    KindRule{"arena_exit", {}},
    KindRule{"arena_sit", kSit},
    KindRule{"arena_stand", {}},
    KindRule{"arena_ready", kReady},
    KindRule{"arena_room_make", kRoomMake},
    KindRule{"arena_room_join", {}},
    KindRule{"arena_start", {}},
    KindRule{"arena_round", kRound},
    KindRule{"arena_chat", kChat},
    KindRule{"arena_cue", kCue},
    KindRule{"arena_reward_ack", kRewardAck},
    // The server's answers and news.
    KindRule{"arena_room", kRoom},
    KindRule{"arena_rooms_end", {}},
    KindRule{"arena_refused", kRefused},
    KindRule{"arena_entered", kRoomNumber},
    KindRule{"arena_table", kTable},
    KindRule{"arena_seats", kSeats},
    KindRule{"arena_seat", kSeat},
    KindRule{"arena_opponent", {}},  // to the champion: a challenger sits opposite
    KindRule{"arena_chair", kChair},
    KindRule{"arena_other_ready", {}},
    KindRule{"arena_other_left", {}},
    KindRule{"arena_make_room", {}},  // to the champion: make the match room now
    KindRule{"arena_join_room", {}},  // to the challenger: the match room is there
    KindRule{"arena_room_users", kRoomUsers},
    KindRule{"arena_loading", kLoading},
    KindRule{"arena_no_match", {}},  // the match could not be set up; the challenger is unseated
    KindRule{"arena_round_over", kRoundOver},
    KindRule{"arena_void", {}},  // the sides disagreed on the round: the table is cleared
    KindRule{"arena_chat_line", kChat},
    KindRule{"arena_notice_round", kNoticeRound},
    KindRule{"arena_notice_cue", kNoticeCue},
    KindRule{"arena_notice_rank", kNoticeRank},
    KindRule{"arena_ranking", kRanking},
    KindRule{"arena_rank", kRank},
    KindRule{"arena_reward", kReward},
};

}  // namespace

std::span<const KindRule> ArenaKinds() {
  return kKinds;
}

}  // namespace protocol
