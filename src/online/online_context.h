#pragma once
// What every part of the game's network service shares: the log, the link to the server and the
// game it reports to. The game is bound once it is made, after the service: a report that
// arrives before then is dropped.

#include "online/server_link.h"
#include "platform/log.h"

namespace game {
class Game;
}

namespace online {

struct OnlineContext {
  platform::Log& log;
  ServerLink& server;
  game::Game* game = nullptr;
};

}  // namespace online
