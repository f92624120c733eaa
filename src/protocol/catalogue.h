#pragma once
// The catalogue of message kinds, declared by area, one file each: the link itself
// (kinds_link.cpp), a match between two players (kinds_match.cpp), the server's accounts
// (kinds_account.cpp), profiles and leaderboards (kinds_profiles.cpp), the duel search
// (kinds_duel.cpp), the relay of a match through the server (kinds_relay.cpp) and the arena
// (kinds_arena.cpp). A kind is declared once in the whole catalogue.

#include <array>
#include <cstddef>
#include <span>

#include "protocol/message.h"

namespace protocol {

// Bounds shared by several kinds.
inline constexpr std::size_t kNameBytes = 64;   // a cue, a page, a city or a player's name
inline constexpr std::size_t kLineBytes = 512;  // a chat line, in bytes of UTF-8
inline constexpr double kLargestAmount = 1e12;  // coins and scores never come near
inline constexpr double kLargestId = 2147483647;

std::span<const KindRule> LinkKinds();
std::span<const KindRule> MatchKinds();
std::span<const KindRule> AccountKinds();
std::span<const KindRule> ProfileKinds();
std::span<const KindRule> DuelKinds();
std::span<const KindRule> RelayKinds();
std::span<const KindRule> ArenaKinds();

// Every area's kinds.
std::array<std::span<const KindRule>, 7> Catalogue();

}  // namespace protocol
