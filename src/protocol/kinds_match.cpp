// The kinds of a match between two players, direct on a local network or relayed by the server,
// the room of two seats on the local network, and the announcement of that room.

#include "protocol/catalogue.h"

namespace protocol {
namespace {

constexpr double kLargestShot = 100000;  // strokes in one match; a real match plays under 200
constexpr double kTableReach = 1000;     // table units; the cloth spans -100 to 100
constexpr double kLargestForce = 1e6;    // a cue's force times the draw stays under 1000
constexpr double kLargestSpin = 1;       // the hit offset, in ball radii, never leaves the ball

// A play command between the two sides of a match: its id (the turn clock, ready, the cue, the
// called pocket, chat, rematch, emoticons), a number and a text.
constexpr std::array kPlay{
    FieldRule{"id", FieldType::integer, 1, 63},
    FieldRule{"number", FieldType::number, -kLargestAmount, kLargestAmount},
    FieldRule{"text", FieldType::text, 0, 0, kLineBytes},
};

// A room on the local network, as its host announces it: the host's match port with the room,
// and the number the host drew for itself, by which a room heard twice (over loopback and over
// the network) is known as one.
constexpr std::array kRoom{
    FieldRule{"host", FieldType::integer, 1, kLargestId},
    FieldRule{"title", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"level", FieldType::integer, 1, 99},
    FieldRule{"playercount", FieldType::integer, 0, 8},
    FieldRule{"playertotal", FieldType::integer, 0, 8},
    FieldRule{"port", FieldType::integer, 1, 65535},
};

// The guest asks the host for the free seat with its profile as the host will show it (the name
// as typed, the head icon, the info text "country_vipexp_champion"), or, with `match` set, to
// come back into the match that the road lost: the number the host drew for it, and the strokes
// the guest has seen.
constexpr std::array kSeatAsk{
    FieldRule{"name", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"head", FieldType::integer, 0, 999},
    FieldRule{"info", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"match", FieldType::integer, 0, kLargestId},
    FieldRule{"shots", FieldType::integer, 0, kLargestShot},
};

// The host seats the guest: the room and the host's own seat, and the match's number.
constexpr std::array kSeated{
    FieldRule{"title", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"level", FieldType::integer, 1, 99},
    FieldRule{"match", FieldType::integer, 1, kLargestId},
    FieldRule{"host_name", FieldType::text, 0, 0, kNameBytes},
    FieldRule{"host_head", FieldType::integer, 0, 999},
    FieldRule{"host_info", FieldType::text, 0, 0, kNameBytes},
};

// The host's rack order: ball1 to ball15, the ball number on each rack spot.
constexpr std::array kRack{
    FieldRule{"ball1", FieldType::integer, 1, 15},  FieldRule{"ball2", FieldType::integer, 1, 15},
    FieldRule{"ball3", FieldType::integer, 1, 15},  FieldRule{"ball4", FieldType::integer, 1, 15},
    FieldRule{"ball5", FieldType::integer, 1, 15},  FieldRule{"ball6", FieldType::integer, 1, 15},
    FieldRule{"ball7", FieldType::integer, 1, 15},  FieldRule{"ball8", FieldType::integer, 1, 15},
    FieldRule{"ball9", FieldType::integer, 1, 15},  FieldRule{"ball10", FieldType::integer, 1, 15},
    FieldRule{"ball11", FieldType::integer, 1, 15}, FieldRule{"ball12", FieldType::integer, 1, 15},
    FieldRule{"ball13", FieldType::integer, 1, 15}, FieldRule{"ball14", FieldType::integer, 1, 15},
    FieldRule{"ball15", FieldType::integer, 1, 15},
};

// The aim of the side whose turn it is, shown live on the other: the cue's angle in radians and,
// while the cue ball is in hand, where it is carried. `shot` is the number of the stroke to come.
constexpr std::array kAim{
    FieldRule{"shot", FieldType::integer, 1, kLargestShot},
    FieldRule{"angle", FieldType::number, 0, 7},
    FieldRule{"in_hand", FieldType::boolean},
    FieldRule{"x", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z", FieldType::number, -kTableReach, kTableReach},
};

// A stroke with the table it was struck from: its number in the match, the cue's angle, the cue
// force, the hit offset, the balls on the cloth (bit n for ball n) and where each of them lies,
// exactly; a ball off the cloth lies at 0, 0. The cue ball's place is its placement when in hand.
constexpr std::array kStroke{
    FieldRule{"shot", FieldType::integer, 1, kLargestShot},
    FieldRule{"angle", FieldType::number, 0, 7},
    FieldRule{"force", FieldType::number, 0, kLargestForce},
    FieldRule{"spin_x", FieldType::number, -kLargestSpin, kLargestSpin},
    FieldRule{"spin_y", FieldType::number, -kLargestSpin, kLargestSpin},
    FieldRule{"on", FieldType::integer, 0, 65535},
    FieldRule{"x0", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z0", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x1", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z1", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x2", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z2", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x3", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z3", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x4", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z4", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x5", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z5", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x6", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z6", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x7", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z7", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x8", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z8", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x9", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z9", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x10", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z10", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x11", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z11", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x12", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z12", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x13", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z13", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x14", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z14", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"x15", FieldType::number, -kTableReach, kTableReach},
    FieldRule{"z15", FieldType::number, -kTableReach, kTableReach},
};

// The other side has played a stroke through to rest.
constexpr std::array kReplayed{
    FieldRule{"shot", FieldType::integer, 1, kLargestShot},
};

// The host lets the guest back into the match: the strokes the host has seen.
constexpr std::array kResumed{
    FieldRule{"shots", FieldType::integer, 0, kLargestShot},
};

constexpr std::array kKinds{
    KindRule{"play", kPlay}, KindRule{"room", kRoom}, KindRule{"seat_ask", kSeatAsk},
    KindRule{"seated", kSeated}, KindRule{"seat_refused", {}},  // the room is full, closed or the
                                                                // match is not this one
    KindRule{"seat_leave", {}},                                 // the guest leaves the room
    KindRule{"room_closed", {}},                                // the host closes the room
    KindRule{"race", {}},  // the host starts the match: both sides load it
    KindRule{"rack", kRack}, KindRule{"loaded", {}},  // this side has loaded the match
    KindRule{"aim", kAim}, KindRule{"stroke", kStroke}, KindRule{"replayed", kReplayed},
    KindRule{"resumed", kResumed}, KindRule{"away", {}},  // this side's app went to the background
    KindRule{"back", {}},                                 // and came back
};

}  // namespace

std::span<const KindRule> MatchKinds() {
  return kKinds;
}

}  // namespace protocol
