#pragma once
// The player's profiles as the network services carry them, and back: the upload of the own
// profile, a profile the server sent, and the own profile as a room shows it.

#include <string_view>

#include "game/scripts/match/server_records.h"
#include "game/scripts/records/user_data.h"
#include "platform/match_lobby.h"
#include "platform/server_profiles.h"

namespace game {

// The uploaded form of a profile: the coins from `jeton`, the crystals from `cash`, the country
// from `info`, and the collected-achievement flags.
platform::NetProfile NetProfileOf(const UserInfo& user);
// A profile the server sent, with its coins in `cash`, its crystals in `crystal` and `info` the
// six-field text: country code, rank score, VIP points, trophies, total trophies, arena titles.
ServerProfile ServerProfileOf(const platform::NetProfile& profile, std::string_view id, bool own);
// The own profile as the other side of a room sees it.
platform::RoomProfile RoomProfileOf(const UserInfo& user);

}  // namespace game
