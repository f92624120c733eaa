#pragma once
// Maintenance: the server stops taking new games. Any player may send the command (a hidden key
// of the arena hall does); the server obeys it only from an operator, a player id named in its
// configuration, and then tells every signed-in game. A command from anyone else changes
// nothing. There is no other way in: no password, no built-in secret.

#include "server/server.h"

namespace server {

class Maintenance {
 public:
  explicit Maintenance(Server& server);

  bool Active() const { return server_.Config().maintenance; }

 private:
  void Command(Session& session);

  Server& server_;
};

}  // namespace server
