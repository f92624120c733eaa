#pragma once
// The relay: the two players of a match reached through the server, each message of a match
// that one of them sends handed to the other as it came. The server does not play the match; the
// two games do, each checking what the other sends.
//
// A match pairs players, not sessions, so that a game whose link broke and that signs in again
// finds its match where it left it. While a player is away the other hears "relay_away"; when
// the player is back within the grace period, "relay_back"; when the period runs out, or a player
// leaves the match, "relay_gone", and the match is over. What a player sends while the other is
// away is lost: the games make up for it between them when the other is back.

#include <asio/steady_timer.hpp>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "server/server.h"

namespace server {

class Relay {
 public:
  static constexpr std::chrono::seconds kGrace{30};

  explicit Relay(Server& server, std::chrono::milliseconds grace = kGrace);

  // Pairs two players for a match; a player already in a match leaves that one first (its other
  // player hears "relay_gone").
  void Pair(PlayerId a, PlayerId b);
  // The player leaves the match; the other hears "relay_gone".
  void Unpair(PlayerId player);
  std::optional<PlayerId> PartnerOf(PlayerId player) const;
  // Called by the accounts area's sign-in through the server: a player back within the grace
  // period is in the match again.
  void SignedIn(Session& session);

 private:
  struct Away {
    std::unique_ptr<asio::steady_timer> timer;
  };
  void Forward(Session& from, const protocol::Message& message);
  void Left(Session& session);
  void Tell(PlayerId player, std::string_view kind);

  Server& server_;
  std::chrono::milliseconds grace_;
  std::unordered_map<PlayerId, PlayerId> partner_;
  std::map<PlayerId, Away> away_;
};

}  // namespace server
