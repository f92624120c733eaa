#include "server/relay.h"

#include "protocol/catalogue.h"

namespace server {

Relay::Relay(Server& server, std::chrono::milliseconds grace) : server_(server), grace_(grace) {
  // Every kind of a match passes, but the room announcement, which travels only on the local
  // network.
  for (const protocol::KindRule& rule : protocol::MatchKinds()) {
    if (rule.kind == "room") continue;
    server_.On(rule.kind, Server::Access::signed_in,
               [this](Session& s, const protocol::Message& m) { Forward(s, m); });
  }
  server_.OnLeave([this](Session& s) { Left(s); });
  server_.OnSignedIn([this](Session& s) { SignedIn(s); });
}

void Relay::Pair(PlayerId a, PlayerId b) {
  if (a == b) return;
  Unpair(a);
  Unpair(b);
  partner_[a] = b;
  partner_[b] = a;
}

void Relay::Unpair(PlayerId player) {
  const auto found = partner_.find(player);
  if (found == partner_.end()) return;
  const PlayerId other = found->second;
  partner_.erase(found);
  partner_.erase(other);
  away_.erase(player);
  away_.erase(other);
  Tell(other, "relay_gone");
}

std::optional<PlayerId> Relay::PartnerOf(PlayerId player) const {
  const auto found = partner_.find(player);
  if (found == partner_.end()) return std::nullopt;
  return found->second;
}

void Relay::Forward(Session& from, const protocol::Message& message) {
  // A message of a match the player is not in, or sent while the other is away, goes nowhere:
  // it may have crossed the end of the match on the way.
  const std::optional<PlayerId> other = PartnerOf(*from.Player());
  if (!other) return;
  if (Session* to = server_.FindPlayer(*other)) to->Send(message);
}

void Relay::Left(Session& session) {
  if (!session.Player()) return;
  const PlayerId player = *session.Player();
  // A session replaced by a newer sign-in of the same player has not left the match.
  if (Session* current = server_.FindPlayer(player); current && current != &session) return;
  const std::optional<PlayerId> other = PartnerOf(player);
  if (!other) return;
  Tell(*other, "relay_away");
  Away& away = away_[player];
  away.timer = std::make_unique<asio::steady_timer>(server_.Io(), grace_);
  away.timer->async_wait([this, player](const asio::error_code& error) {
    if (error) return;
    const auto still = away_.find(player);
    if (still == away_.end()) return;
    Unpair(player);
  });
}

void Relay::SignedIn(Session& session) {
  const PlayerId player = *session.Player();
  const auto away = away_.find(player);
  if (away == away_.end()) return;
  away_.erase(away);
  if (const std::optional<PlayerId> other = PartnerOf(player)) {
    Tell(*other, "relay_back");
    // The one who came back learns that the other is still there.
    session.Send("relay_back");
  }
}

void Relay::Tell(PlayerId player, std::string_view kind) {
  if (Session* session = server_.FindPlayer(player)) session->Send(kind);
}

}  // namespace server
