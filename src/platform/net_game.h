#pragma once
// The game as its network service reaches it, handed to the service once the game is made: the
// host's pages and table that the game plays on, who plays on this device, and the game's replies
// to each service. Everything here outlives the binding; until it is bound the service drops
// what it would tell the game.

#include "platform/arena_lobby.h"
#include "platform/identity.h"
#include "platform/net_match.h"
#include "platform/server_profiles.h"
#include "platform/table.h"
#include "platform/ui.h"

namespace platform {

struct NetGame {
  UiManager& ui;           // the desktop events go to the open pages
  Table& table;            // the strokes and the aim of a match with a peer
  UserIdentity& identity;  // the name and country that others see
  ProfileReplies& profiles;
  ArenaReplies& arena;
  PeerReplies& peer;
};

}  // namespace platform
