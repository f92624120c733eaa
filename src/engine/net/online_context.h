#pragma once
// What every part of the game's network service shares: the log, the link to the server and the
// game it reports to. The game is bound once it is made, after the service: a report that
// arrives before then is dropped.

#include <functional>

#include "engine/net/server_link.h"
#include "platform/log.h"
#include "platform/net_game.h"

namespace online {

struct OnlineContext {
  platform::Log& log;
  ServerLink& server;
  const platform::NetGame* game = nullptr;
  // Connects and signs in to the game's server unless the link is up or on its way; does nothing
  // when the game has no server. A request made before the link is signed in waits for
  // ServerLink::OnSignedIn, or hears of the failure by ServerLink::OnLost.
  std::function<void()> reach_server = [] {};
};

}  // namespace online
