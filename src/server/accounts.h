#pragma once
// Accounts: a game opens with its hello, then signs in with the token its device drew for this
// server. The server keeps the SHA-256 of each token, never the token; a token it has not seen
// makes a new player. A game too old for the server, or any game while the server is under
// maintenance, is refused with the reason and dropped.

#include <optional>
#include <string>
#include <string_view>

#include "server/server.h"

namespace server {

// The hash by which a token is kept, in hexadecimal.
std::string TokenHash(std::string_view token);

class Accounts {
 public:
  explicit Accounts(Server& server);

  // The player of a token; nothing when it has none yet.
  std::optional<PlayerId> FindPlayer(std::string_view token);

 private:
  void Hello(Session& session, const protocol::Message& message);
  void SignIn(Session& session, const protocol::Message& message);

  Server& server_;
};

}  // namespace server
