// The kinds of a match between two players, direct on a local network or relayed by the server,
// and the announcement of a room on the local network.

#include "protocol/catalogue.h"

namespace protocol {
namespace {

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

constexpr std::array kKinds{
    KindRule{"play", kPlay},
    KindRule{"room", kRoom},
};

}  // namespace

std::span<const KindRule> MatchKinds() {
  return kKinds;
}

}  // namespace protocol
